#pragma once
// The words, byte counts, dates and times of the listing lines of hosts
// that write them in their own forms (IBM i, MVS, Tandem, OS-9).

#include <cstdint>
#include <string_view>

#include "common/listing_entry.h"

// The word at p (up to the next blank, tab or end) and p moved past it and
// the blanks and tabs after it; empty at the end of the text.
std::string_view TakeWord(const char*& p);

// A word of decimal digits as a byte count; false when it holds anything
// else or does not fit in 64 bits.
bool ReadByteCount(std::string_view word, uint64_t& size);

// A year written with two digits: the century that puts it at or after
// first_year (say 1940: 39 is 2039 and 40 is 1940).
int FullYear(int two_digits, int first_year);

// Three numbers of a date such as 02/23/00 or 2002/01/21, as written, and
// the separator between them; false unless the word is one digit run, the
// separator, another, the separator, another.
struct DateNumbers {
    int first = 0, second = 0, third = 0;
    int third_digits = 0;
    char separator = 0;
};
bool ReadDateNumbers(std::string_view word, DateNumbers& numbers);

// A month named by its first three letters, case ignored; 0 for none.
int MonthOfName(std::string_view name);

// The date into time when it names a day of the calendar; false, and time
// unchanged, when it does not.
bool SetDay(int year, int month, int day, EntryTime& time);

// A time of day as HH:MM, HH:MM:SS or HHMM into time (seconds dropped);
// false, and time unchanged, when the word is none or out of range.
bool SetClock(std::string_view word, EntryTime& time);
