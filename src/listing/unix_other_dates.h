#pragma once
// ls-style lines whose date is not "Mon DD HH:MM|YYYY": numeric dates,
// month names of other languages, East Asian dates with their unit
// characters, and sizes written with a unit, as a device's numbers or run
// together with the group.

#include <cstdint>

#include "common/listing_entry.h"
#include "listing/entry_time.h"
#include "listing/unix_fields.h"

struct OtherLsFields {
    LsWord size;            // the size as written (digits of a word run together with the group)
    LsWord date;            // from the first to the last character of the date
    bool has_size = false;  // false for a device's "major, minor"
    uint64_t size_value = 0;
    EntryTime time;  // year 0 when the date gives none
};

// The start of the name: right after the one blank that follows the first
// such date from the left that has a size before it. nullptr when the line
// holds no such date or nothing after it.
char* OtherLsNameStart(char* line, OtherLsFields& fields);

// The size and date of the fields into entry; a date without a year gets
// the year that places it before today.
void ReadOtherLsFields(const OtherLsFields& fields, const RecentYears& years, ListingEntry& entry);
