#include "listing/unix_other_dates.h"

#include <cstring>
#include <string_view>

#include "listing/line_helpers.h"

namespace {

using Word = LsWord;

// A number of min to max digits filling [b, e).
bool Number(const char* b, const char* e, int min, int max, int& value) {
    if (e - b < min || e - b > max) return false;
    value = 0;
    for (const char* p = b; p < e; ++p) {
        if (!IsDigit(*p)) return false;
        value = value * 10 + (*p - '0');
    }
    return true;
}

const char* DigitsEnd(const char* p, const char* end) {
    while (p < end && IsDigit(*p)) ++p;
    return p;
}

bool IsMonthNumber(int m) { return m >= 1 && m <= 12; }
bool IsDayNumber(int d) { return d >= 1 && d <= 31; }

// "9:05", "12:30" or "12:30:59".
bool ReadClock(const Word& w, EntryTime& t) {
    const char* colon = static_cast<const char*>(std::memchr(w.begin, ':', w.size()));
    int hour, minute, second;
    if (!colon || !Number(w.begin, colon, 1, 2, hour) || w.end - colon < 3 ||
        !Number(colon + 1, colon + 3, 2, 2, minute))
        return false;
    const char* rest = colon + 3;
    if (rest != w.end && (*rest != ':' || !Number(rest + 1, w.end, 2, 2, second))) return false;
    if (hour > 23 || minute > 59) return false;
    t.hour = hour;
    t.minute = minute;
    return true;
}

// A year of four digits; bare numbers of other sizes are too easily
// something else.
bool ReadYear(const Word& w, int& year) {
    return Number(w.begin, w.end, 4, 4, year) && year >= 1900 && year <= 2099;
}

bool ReadClockOrYear(const Word& w, EntryTime& t) { return ReadClock(w, t) || ReadYear(w, t.year); }

// Two-digit years as POSIX reads them: 69 to 99 the last century.
int FullYear(int year, long digits) { return digits == 2 ? year + (year >= 69 ? 1900 : 2000) : year; }

// The names and abbreviations of each month that ls and servers print in
// the languages met most: lower case, accented letters in UTF-8, a blank
// before and after each.
constexpr std::string_view kMonthNames[12] = {
    " jan january januar janv janvier ene enero gen gennaio jän jänner januari ",
    " feb february februar febr févr fevr février fev febrero febbraio februari ",
    " mar march mär märz mrz mars márc marc marzo mrt maart ",
    " apr april avr avril ápr abr abril aprile ",
    " may mai máj maj mayo mag maggio mei ",
    " jun june juni juin jún junio giu giugno ",
    " jul july juli juil juillet júl julio lug luglio ",
    " aug august août aout ago agosto augustus ",
    " sep sept september septembre szept set septiembre settembre ",
    " oct october okt oktober octobre out octubre ott ottobre ",
    " nov november novembre noviembre ",
    " dec december dez dezember déc decembre décembre dic diciembre dicembre ",
};

// 1 to 12 for a month's name, with a '.' or ',' after it; 0 for any other
// word.
int MonthOfName(const Word& w) {
    const char* end = w.end;
    while (end > w.begin && (end[-1] == '.' || end[-1] == ',')) --end;
    const size_t n = static_cast<size_t>(end - w.begin);
    char padded[14];
    if (n < 3 || n + 2 > sizeof padded) return 0;
    padded[0] = ' ';
    for (size_t i = 0; i < n; ++i) {
        const char c = w.begin[i];
        padded[i + 1] = c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
    }
    padded[n + 1] = ' ';
    const std::string_view word(padded, n + 2);
    for (int month = 0; month < 12; ++month)
        if (kMonthNames[month].find(word) != std::string_view::npos) return month + 1;
    return 0;
}

// A day of one or two digits, maybe followed by '.' or ','.
bool ReadDay(const Word& w, int& day) {
    const char* end = w.end;
    if (end > w.begin && (end[-1] == '.' || end[-1] == ',')) --end;
    return Number(w.begin, end, 1, 2, day) && IsDayNumber(day);
}

// "Mar 3 12:30", "szept 26 20:10", "Oct 08, 2002 09:47": the month's name
// first. Returns the number of words the date takes; 0 when it is none.
int MonthNameFirst(const Word* w, int left, EntryTime& t) {
    if (left < 3 || !(t.month = MonthOfName(w[0])) || !ReadDay(w[1], t.day)) return 0;
    if (ReadClock(w[2], t)) return 3;
    if (!ReadYear(w[2], t.year)) return 0;
    return left > 3 && w[1].end[-1] == ',' && ReadClock(w[3], t) ? 4 : 3;
}

// "26. Juli, 20:10", "2. Okt. 2003", "01 oct 2004": the day first.
int DayFirst(const Word* w, int left, EntryTime& t) {
    if (left < 3 || !ReadDay(w[0], t.day) || !(t.month = MonthOfName(w[1]))) return 0;
    return ReadClockOrYear(w[2], t) ? 3 : 0;
}

// "01-jun-99", "01-Jun-2004", maybe with a time after.
int DayMonthYearWord(const Word* w, int left, EntryTime& t) {
    const char* day_end = DigitsEnd(w[0].begin, w[0].end);
    const char* month_end = day_end < w[0].end
                                ? static_cast<const char*>(std::memchr(
                                      day_end + 1, '-', static_cast<size_t>(w[0].end - day_end - 1)))
                                : nullptr;
    if (!month_end || *day_end != '-' || !Number(w[0].begin, day_end, 1, 2, t.day) || !IsDayNumber(t.day))
        return 0;
    if (!(t.month = MonthOfName({day_end + 1, month_end}))) return 0;
    const long year_digits = w[0].end - month_end - 1;
    if ((year_digits != 2 && year_digits != 4) || !Number(month_end + 1, w[0].end, 2, 4, t.year)) return 0;
    t.year = FullYear(t.year, year_digits);
    return left > 1 && ReadClock(w[1], t) ? 2 : 1;
}

// One word of numbers between '-', '/' or '.': "2005-06-07", "1999/10/12",
// "24-04-2003", "2004.07.15", each maybe with a time after; and "09-26"
// (month and day), which needs a time or year after it.
int NumericWord(const Word* w, int left, EntryTime& t) {
    const Word& d = w[0];
    int values[3];
    long digits[3];
    int groups = 0;
    char separator = 0;
    for (const char* p = d.begin;;) {
        const char* end = DigitsEnd(p, d.end);
        if (end == p || groups == 3 || !Number(p, end, 1, 4, values[groups])) return 0;
        digits[groups++] = end - p;
        if (end == d.end) break;
        if (separator ? *end != separator : (*end != '-' && *end != '/' && *end != '.')) return 0;
        separator = *end;
        p = end + 1;
    }
    if (groups == 2) {
        if (separator != '-' || digits[0] > 2 || digits[1] > 2 || left < 2) return 0;
        t.month = values[0];
        t.day = values[1];
        if (!IsMonthNumber(t.month) || !IsDayNumber(t.day) || !ReadClockOrYear(w[1], t)) return 0;
        return 2;
    }
    if (groups != 3) return 0;
    if (digits[0] == 4 && digits[1] <= 2 && digits[2] <= 2) {
        t.year = values[0];
        t.month = values[1];
        t.day = values[2];
    } else if (digits[0] <= 2 && digits[1] <= 2 && digits[2] == 4) {
        // Day first, as Europe writes it, unless the second number can
        // only be a day.
        const bool month_first = values[1] > 12;
        t.day = month_first ? values[1] : values[0];
        t.month = month_first ? values[0] : values[1];
        t.year = values[2];
    } else {
        return 0;
    }
    if (!IsMonthNumber(t.month) || !IsDayNumber(t.day)) return 0;
    return left > 1 && ReadClock(w[1], t) ? 2 : 1;
}

// "3 29 03:26": month, day and time or year as numbers.
int NumericWords(const Word* w, int left, EntryTime& t) {
    if (left < 3 || !Number(w[0].begin, w[0].end, 1, 2, t.month) || !IsMonthNumber(t.month) ||
        !Number(w[1].begin, w[1].end, 1, 2, t.day) || !IsDayNumber(t.day))
        return 0;
    return ReadClockOrYear(w[2], t) ? 3 : 0;
}

// The characters for year, month and day in UTF-8, Shift-JIS, EUC-JP,
// EUC-KR (Hangul and Hanja), GB2312 and Big5.
struct Unit {
    std::string_view bytes;
    char what;  // 'y', 'm' or 'd'
};
constexpr Unit kUnits[] = {
    {"\xe5\xb9\xb4", 'y'}, {"\xe6\x9c\x88", 'm'}, {"\xe6\x97\xa5", 'd'},  // UTF-8 CJK
    {"\xeb\x85\x84", 'y'}, {"\xec\x9b\x94", 'm'}, {"\xec\x9d\xbc", 'd'},  // UTF-8 Hangul
    {"\x94\x4e", 'y'},     {"\x8c\x8e", 'm'},     {"\x93\xfa", 'd'},      // Shift-JIS
    {"\xc7\xaf", 'y'},     {"\xb7\xee", 'm'},     {"\xc6\xfc", 'd'},      // EUC-JP
    {"\xb3\xe2", 'y'},     {"\xbf\xf9", 'm'},     {"\xc0\xcf", 'd'},      // EUC-KR Hangul
    {"\xd2\xb4", 'y'},     {"\xea\xc5", 'm'},     {"\xec\xed", 'd'},      // EUC-KR Hanja
    {"\xc4\xea", 'y'},     {"\xd4\xc2", 'm'},     {"\xc8\xd5", 'd'},      // GB2312
    {"\xa6\x7e", 'y'},     {"\xa4\xeb", 'm'},     {"\xa4\xe9", 'd'},      // Big5
};

// A word of numbers each followed by its unit ("4月", "18日", "2004年4月18日");
// false for any other word. The parts found are set in t.
bool ReadUnitWord(const Word& w, EntryTime& t, char& last) {
    const char* p = w.begin;
    while (p < w.end) {
        const char* end = DigitsEnd(p, w.end);
        int value;
        if (!Number(p, end, 1, 4, value)) return false;
        const Unit* unit = nullptr;
        for (const Unit& u : kUnits)
            if (static_cast<size_t>(w.end - end) >= u.bytes.size() &&
                std::memcmp(end, u.bytes.data(), u.bytes.size()) == 0) {
                unit = &u;
                break;
            }
        if (!unit) return false;
        int& field = unit->what == 'y' ? t.year : unit->what == 'm' ? t.month : t.day;
        if (field) return false;
        field = value;
        last = unit->what;
        p = end + unit->bytes.size();
    }
    return true;
}

// "4月 18日 2004", " 4月 18 12:30", "2005년 1월 6일": numbers with their unit
// characters, a day perhaps without its unit, then a time or year.
int EastAsian(const Word* w, int left, EntryTime& t) {
    int used = 0;
    char last = 0;
    while (used < left && used < 3 && ReadUnitWord(w[used], t, last)) ++used;
    if (used == 0) return 0;
    if (!t.day && last == 'm' && used < left && Number(w[used].begin, w[used].end, 1, 2, t.day)) ++used;
    if (!IsMonthNumber(t.month) || !IsDayNumber(t.day)) return 0;
    if (t.year && (t.year < 1900 || t.year > 2099)) return 0;
    if (used < left && (ReadClock(w[used], t) || (!t.year && ReadYear(w[used], t.year)))) ++used;
    return used;
}

int DateAt(const Word* w, int left, EntryTime& t) {
    using Form = int (*)(const Word*, int, EntryTime&);
    static constexpr Form kForms[] = {NumericWord, DayMonthYearWord, MonthNameFirst,
                                      DayFirst,    NumericWords,     EastAsian};
    for (Form form : kForms) {
        t = EntryTime{};
        if (int used = form(w, left, t)) return used;
    }
    return 0;
}

// The size before a date: digits, digits with a unit ("33.5k"), a
// device's "major,minor", and where lenient the digits that end a word
// run together with the group ("staff123456").
bool ReadSize(Word w, bool lenient, OtherLsFields& f) {
    const char* end = DigitsEnd(w.begin, w.end);
    if (end == w.begin) {
        if (!lenient) return false;
        const char* digits = w.end;
        while (digits > w.begin && IsDigit(digits[-1])) --digits;
        bool letter = false;
        for (const char* p = w.begin; p < digits; ++p) letter |= (*p | 0x20) >= 'a' && (*p | 0x20) <= 'z';
        if (digits == w.end || !letter) return false;
        w.begin = digits;
        end = w.end;
    }
    f.size = w;
    uint64_t whole = 0;
    for (const char* p = w.begin; p < end; ++p) {
        const uint64_t digit = static_cast<uint64_t>(*p - '0');
        if (whole > (UINT64_MAX - digit) / 10) return false;
        whole = whole * 10 + digit;
    }
    if (end == w.end) {
        f.has_size = true;
        f.size_value = whole;
        return true;
    }
    if (*end == ',') {
        int minor;
        if (!Number(end + 1, w.end, 1, 6, minor)) return false;
        f.has_size = false;
        return true;
    }
    // 33.5k: a rounded size, as the server gave no more.
    uint64_t fraction = 0, scale = 1;
    const char* p = end;
    if (*p == '.') {
        const char* fraction_end = DigitsEnd(p + 1, w.end);
        if (fraction_end == p + 1 || fraction_end - p - 1 > 3) return false;
        for (++p; p < fraction_end; ++p) {
            fraction = fraction * 10 + static_cast<uint64_t>(*p - '0');
            scale *= 10;
        }
    }
    static constexpr char kUnitLetters[] = "kmgtp";
    const char* letter = w.end - p >= 1 ? std::strchr(kUnitLetters, *p | 0x20) : nullptr;
    if (!letter || !*letter) return false;
    ++p;
    if (p < w.end && (*p | 0x20) == 'b') ++p;
    if (p != w.end) return false;
    const int shift = 10 * static_cast<int>(letter - kUnitLetters + 1);
    if (whole >= (uint64_t{1} << (63 - shift))) return false;
    f.has_size = true;
    f.size_value = (whole << shift) + ((fraction << shift) + scale / 2) / scale;
    return true;
}

char* FindName(char* line, const Word* words, int count, int first_size, bool lenient, OtherLsFields& f) {
    for (int i = first_size + 1; i < count; ++i) {
        EntryTime t;
        const int used = DateAt(words + i, count - i, t);
        if (!used) continue;
        OtherLsFields found;
        if (!ReadSize(words[i - 1], lenient, found)) continue;
        found.date = {words[i].begin, words[i + used - 1].end};
        found.time = t;
        char* name = line + (found.date.end - line);
        // One blank parts the date from the name; any more belong to it.
        if (!*name || !name[1]) return nullptr;
        f = found;
        return name + 1;
    }
    return nullptr;
}

}  // namespace

char* OtherLsNameStart(char* line, OtherLsFields& fields) {
    constexpr int kMaxWords = 96;
    Word words[kMaxWords];
    int count = 0;
    for (char* p = line; *p && count < kMaxWords;) {
        while (IsBlankOrTab(*p)) ++p;
        if (!*p) break;
        Word w{p, p};
        while (*p && !IsBlankOrTab(*p)) ++p;
        w.end = p;
        words[count++] = w;
    }
    // After a mode string the size is the fourth word at the earliest
    // (mode, links, owner, size); only a line that has no such size may
    // lack the owner and group.
    if (!IsUnixModeLine(line)) return FindName(line, words, count, 0, true, fields);
    if (char* name = FindName(line, words, count, 3, true, fields)) return name;
    return FindName(line, words, count, 1, false, fields);
}

void ReadOtherLsFields(const OtherLsFields& fields, const RecentYears& years, ListingEntry& entry) {
    EntryTime time = fields.time;
    if (!time.year) time.year = years.Of(time.month, time.day);
    entry.time = time;
    entry.has_size = fields.has_size;
    entry.size = fields.has_size ? fields.size_value : 0;
}
