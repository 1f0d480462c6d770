#include "listing/unix_fields.h"

#include <cstring>

#include "listing/entry_time.h"
#include "listing/line_helpers.h"

namespace {

using Word = LsWord;

bool AllDigits(const Word& w) {
    if (w.size() == 0) return false;
    for (const char* p = w.begin; p < w.end; ++p)
        if (!IsDigit(*p)) return false;
    return true;
}

// 1 to 12 for a month's name in any letter case; 0 for any other word.
int MonthNumber(const Word& w) {
    if (w.size() != 3) return 0;
    auto lower = [](char c) { return static_cast<char>(c | 0x20); };
    const char a = lower(w.begin[0]), b = lower(w.begin[1]), c = lower(w.begin[2]);
    switch (a) {
    case 'j': return b == 'a' && c == 'n' ? 1 : b == 'u' ? (c == 'n' ? 6 : c == 'l' ? 7 : 0) : 0;
    case 'f': return b == 'e' && c == 'b' ? 2 : 0;
    case 'm': return b == 'a' ? (c == 'r' ? 3 : c == 'y' ? 5 : 0) : 0;
    case 'a': return b == 'p' && c == 'r' ? 4 : b == 'u' && c == 'g' ? 8 : 0;
    case 's': return b == 'e' && c == 'p' ? 9 : 0;
    case 'o': return b == 'c' && c == 't' ? 10 : 0;
    case 'n': return b == 'o' && c == 'v' ? 11 : 0;
    case 'd': return b == 'e' && c == 'c' ? 12 : 0;
    default: return 0;
    }
}

bool IsMonth(const Word& w) { return MonthNumber(w) != 0; }

int Number(const Word& w) {
    int n = 0;
    for (const char* p = w.begin; p < w.end; ++p) n = n * 10 + (*p - '0');
    return n;
}

// 1 to 31.
bool IsDay(const Word& w) {
    if (w.size() == 0 || w.size() > 2 || !AllDigits(w)) return false;
    int day = Number(w);
    return day >= 1 && day <= 31;
}

// "12:30", "9:05" or "1995".
bool IsTimeOrYear(const Word& w) {
    if (w.size() == 4 && AllDigits(w)) return true;
    if (w.size() != 4 && w.size() != 5) return false;
    const char* colon = w.end - 3;
    return *colon == ':' && AllDigits({w.begin, colon}) && AllDigits({colon + 1, w.end});
}

// The size, month, day and time or year, oldest first.
bool AreDateFields(const Word* w) {
    return IsTimeOrYear(w[3]) && IsDay(w[2]) && IsMonth(w[1]) && AllDigits(w[0]);
}

// Whether a word before end (the size, after a blank) is a month name: an
// earlier date would need one there. Only the month's initials are looked
// at, so that the digits and blanks before the size cost little.
bool MonthBefore(const char* line, const char* end) {
    static constexpr char kInitials[] = "JFMASONDjfmasond";
    for (const char* p = std::strpbrk(line, kInitials); p && p + 3 < end; p = std::strpbrk(p + 1, kInitials))
        if ((p == line || IsBlankOrTab(p[-1])) && IsBlankOrTab(p[3]) && IsMonth({p, p + 3})) return true;
    return false;
}

// Most lines end in a one-word name after the date as ls pads it to 12
// columns ("Mar  3 12:30", "Mar  3  1995"), with the size right before.
// That date is the first from the left when no earlier one can stand
// before the size. nullptr for any other line.
char* OneWordNameAfterLsDate(char* line, LsFields* fields) {
    char* name = LastToken(line);
    if (name - line < 15) return nullptr;
    const char* d = name - 13;
    bool time =
        IsDigit(d[8]) && d[9] == ':' && IsDigit(d[10]) && IsDigit(d[11]) && (IsDigit(d[7]) || d[7] == ' ');
    bool year = d[7] == ' ' && IsDigit(d[8]) && IsDigit(d[9]) && IsDigit(d[10]) && IsDigit(d[11]);
    Word day{d[4] == ' ' ? d + 5 : d + 4, d + 6};
    if (!(time || year) || d[6] != ' ' || !IsDay(day) || d[3] != ' ' || !IsMonth({d, d + 3}) || d[-1] != ' ')
        return nullptr;
    Word size{d - 1, d - 1};
    while (size.begin > line && IsDigit(size.begin[-1])) --size.begin;
    if (size.size() == 0 || (size.begin > line && !IsBlankOrTab(size.begin[-1]))) return nullptr;
    if (MonthBefore(line, size.begin)) return nullptr;
    if (fields) *fields = {size, {d, d + 3}, day, {d[7] == ' ' ? d + 8 : d + 7, d + 12}};
    return name;
}

}  // namespace

char* UnixNameStart(char* line, LsFields* fields) {
    if (char* name = OneWordNameAfterLsDate(line, fields)) return name;
    // The first date from the left ends the fields: a name may hold blanks
    // and words that look like a date of their own ("copy 2 Jan  5 10:00 x").
    // After a mode string the size is the fourth word at the earliest (mode,
    // links, owner, size), so an owner named like a month and a group that
    // is a number ("1 jan 20 1234") are never taken for a date.
    const int first_size = IsUnixModeLine(line) ? 3 : 0;
    Word words[4];
    int count = 0;
    char* p = line;
    while (*p) {
        while (IsBlankOrTab(*p)) ++p;
        if (!*p) break;
        Word w{p, p};
        while (*p && !IsBlankOrTab(*p)) ++p;
        w.end = p;
        words[0] = words[1];
        words[1] = words[2];
        words[2] = words[3];
        words[3] = w;
        if (++count - 4 >= first_size && AreDateFields(words)) {
            // One blank parts the date from the name; any more belong to it.
            if (!*p || !p[1]) return nullptr;
            if (fields) *fields = {words[0], words[1], words[2], words[3]};
            return p + 1;
        }
    }
    return nullptr;
}

bool IsUnixModeLine(const char* line) {
    if (!line[0] || !std::strchr("-dlbcps", line[0])) return false;
    for (int i = 1; i <= 9; ++i)
        if (!line[i] || !std::strchr("rwxsStTlL-", line[i])) return false;
    return line[10] == ' ' || line[10] == '+' || line[10] == '.' || line[10] == '@';
}

bool ReadLsFields(const LsFields& fields, const RecentYears& years, ListingEntry& entry) {
    EntryTime time;
    time.month = MonthNumber(fields.month);
    time.day = Number(fields.day);
    const Word& clock = fields.clock;
    if (clock.end[-3] == ':') {
        time.hour = Number({clock.begin, clock.end - 3});
        time.minute = Number({clock.end - 2, clock.end});
        if (time.hour > 23 || time.minute > 59) return false;
        time.year = years.Of(time.month, time.day);
    } else {
        time.year = Number(clock);
    }
    // A size past 64 bits is no size this program can hold.
    uint64_t size = 0;
    for (const char* d = fields.size.begin; d < fields.size.end; ++d) {
        const uint64_t digit = static_cast<uint64_t>(*d - '0');
        if (size > (UINT64_MAX - digit) / 10) return false;
        size = size * 10 + digit;
    }
    entry.has_size = true;
    entry.size = size;
    entry.time = time;
    return true;
}

bool ReadLsSizeAndDate(const char* line, const char* end, const RecentYears& years, ListingEntry& entry) {
    // The words before end, the last one first; a cut in the line ends a
    // word as a blank does.
    auto separates = [](char c) { return IsBlankOrTab(c) || c == '\0'; };
    Word w[4];
    const char* p = end;
    for (int i = 3; i >= 0; --i) {
        while (p > line && separates(p[-1])) --p;
        if (p == line) return false;
        const char* word_end = p;
        while (p > line && !separates(p[-1])) --p;
        w[i] = {p, word_end};
    }
    return AreDateFields(w) && ReadLsFields({w[0], w[1], w[2], w[3]}, years, entry);
}
