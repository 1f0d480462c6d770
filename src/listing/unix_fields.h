#pragma once
// The fields of an ls-style listing line: where its name starts, whether
// the line opens with a permission string, and its size and date.

#include "listing/listing_entry.h"

// The start of the name: the first non-blank after the first run of size,
// month, day, and time or year from the left, so that a name holding such
// words keeps them. The line comes trimmed on the right. nullptr when the
// line holds no such fields or nothing after them; the name then has to be
// found another way.
char* UnixNameStart(char* line);

// True when the line opens with a file type and nine permission letters
// followed by a blank (or an access-list mark), as ls prints them.
bool IsUnixModeLine(const char* line);

// The size and date of the ls fields that end at end (size, month, day,
// and time or year), into entry. A date without a year gets the year that
// places it before today (RecentYear). False, and entry unchanged, when the
// four words before end are no such fields.
bool ReadLsSizeAndDate(const char* line, const char* end, const CivilDate& today, ListingEntry& entry);
