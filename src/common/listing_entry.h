#pragma once
// A file entry as a listing line or the local folder gives it: the name
// exactly, what it is, and its size and time where they are known, beside
// the information text its list entry carries.

#include <cstdint>
#include <string_view>

// A time as the listing shows it, to the minute or to the day.
struct EntryTime {
    int year = 0;  // 0: no time known
    int month = 0;
    int day = 0;
    int hour = -1;  // -1: the day only
    int minute = 0;
    // A time in UTC is shown in the user's zone. Any other is shown as the
    // listing gave it: a UNIX listing's time is the server's own clock, in
    // a zone it does not name.
    bool utc = false;

    bool Known() const { return year != 0; }
};

enum class EntryKind { kFile, kDirectory, kLink };

struct ListingEntry {
    std::string_view name;
    EntryKind kind = EntryKind::kFile;
    bool has_size = false;
    uint64_t size = 0;
    EntryTime time;
    // nullptr: the rule supplies none ("" is supplied).
    const char* info = nullptr;
    // The rule found where the name ends, so blanks at its end are its own
    // and no column's padding.
    bool exact_name = false;
};

// A day of the user's calendar.
struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};
