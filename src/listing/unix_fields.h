#pragma once
// The fields of an ls-style listing line: where its name starts, whether
// the line opens with a permission string, and its size and date.

#include "common/listing_entry.h"
#include "listing/entry_time.h"

#include <cstddef>

struct LsWord {
    const char* begin = nullptr;
    const char* end = nullptr;
    size_t size() const { return static_cast<size_t>(end - begin); }
};

// Where the size, month, day and time or year of a line stand.
struct LsFields {
    LsWord size, month, day, clock;
};

// The start of the name: right after the one blank that follows the first
// run of size, month, day, and time or year from the left, so that a name
// holding such words keeps them, and the blanks it begins with. The line comes trimmed on the right. nullptr when the
// line holds no such fields or nothing after them; the name then has to be
// found another way. Where the name is found, fields (unless nullptr) gets
// where those words stand.
char* UnixNameStart(char* line, LsFields* fields = nullptr);

// True when the line opens with a file type and nine permission letters
// followed by a blank (or an access-list mark), as ls prints them.
bool IsUnixModeLine(const char* line);

// The size and date of the fields UnixNameStart found, into entry. A date
// without a year gets the year that places it before today (RecentYear).
// False, and entry unchanged, for a time of day or a size out of range.
bool ReadLsFields(const LsFields& fields, const RecentYears& years, ListingEntry& entry);

// The same for the four words before end, when they are such fields; false,
// and entry unchanged, when they are not.
bool ReadLsSizeAndDate(const char* line, const char* end, const RecentYears& years, ListingEntry& entry);
