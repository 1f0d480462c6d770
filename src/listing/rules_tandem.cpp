#include "common/text_helpers.h"
#include "listing/line_helpers.h"
#include "listing/listed_fields.h"
#include "listing/listing_rules.h"

namespace {

// Two-digit years of these hosts' dates: 70 to 99 the last century.
constexpr int kFirstYear = 1970;

// "12-Jan-14" or "12-Jan-2014".
bool SetTandemDay(std::string_view word, EntryTime& time) {
    if (word.size() < 9 || word[2] != '-' || word[6] != '-' || !IsDigit(word[0]) || !IsDigit(word[1]))
        return false;
    uint64_t year = 0;
    const std::string_view digits = word.substr(7);
    if ((digits.size() != 2 && digits.size() != 4) || !ReadByteCount(digits, year)) return false;
    const int full_year =
        digits.size() == 2 ? FullYear(static_cast<int>(year), kFirstYear) : static_cast<int>(year);
    return SetDay(full_year, MonthOfName(word.substr(3, 3)), (word[0] - '0') * 10 + (word[1] - '0'), time);
}

// After the name: the file code, the end of file in bytes, and the day and
// time of the last change, as in "FILE1 101 528 12-Jan-14 14:21:18 255, 0".
void ReadSizeAndDate(const char* info, ListingEntry& entry) {
    const char* p = info;
    TakeWord(p);
    const std::string_view end_of_file = TakeWord(p);
    const std::string_view day = TakeWord(p);
    const std::string_view clock = TakeWord(p);
    uint64_t size = 0;
    EntryTime time;
    if (!ReadByteCount(end_of_file, size) || !SetTandemDay(day, time)) return;
    SetClock(clock, time);
    entry.has_size = true;
    entry.size = size;
    entry.time = time;
}

}  // namespace

// The name is the first field, however long; the rest is its information.
void ParseTandemLine(ListingTarget& target, char* line) {
    if (BeginsWith(line, "File")) return;
    line = SkipBlanks(line);
    char* info = NextToken(line);
    char* name_end = line;
    while (*name_end && !IsBlankOrTab(*name_end)) ++name_end;
    *name_end = '\0';
    ListingEntry entry;
    entry.name = line;
    entry.info = info;
    ReadSizeAndDate(info, entry);
    AddRemoteEntry(target, entry);
}
