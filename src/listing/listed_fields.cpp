/*
 * Reads words of a listing line into numbers, dates and clock times. TakeWord walks the line, and
 * the readers take the words it yields. The four functions that return bool store their result
 * after their last check, so a failed attempt leaves the caller's value as it was and another form
 * can be tried.
 */
#include "listing/listed_fields.h"

#include "common/civil_days.h"
#include "listing/line_helpers.h"

namespace {

// The digits at the front of text from i on, as a number; i moves past
// them. -1 when there are none or more than max_digits.
int Digits(std::string_view text, size_t& i, int max_digits) {
    const size_t start = i;
    int n = 0;
    while (i < text.size() && IsDigit(text[i]) && static_cast<int>(i - start) < max_digits)
        n = n * 10 + (text[i++] - '0');
    // A digit still waiting after max_digits means the run is too long: "12345" with a limit of 4
    // gives -1, not 1234.
    if (i == start || (i < text.size() && IsDigit(text[i]))) return -1;
    return n;
}

}  // namespace

std::string_view TakeWord(const char*& p) {
    const char* begin = p;
    while (*p && !IsBlankOrTab(*p)) ++p;
    // The word is a view into the caller's text, so it lasts no longer than that text stays
    // unchanged.
    std::string_view word(begin, static_cast<size_t>(p - begin));
    while (IsBlankOrTab(*p)) ++p;
    return word;
}

bool ReadByteCount(std::string_view word, uint64_t& size) {
    if (word.empty()) return false;
    uint64_t n = 0;
    for (char c : word) {
        if (!IsDigit(c)) return false;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // The limit is tested before multiplying, since unsigned overflow would wrap unnoticed.
        // With n at 1844674407370955161 a digit 5 still fits and gives UINT64_MAX, while a 6 is
        // refused.
        if (n > (UINT64_MAX - digit) / 10) return false;
        n = n * 10 + digit;
    }
    size = n;
    return true;
}

int FullYear(int two_digits, int first_year) {
    const int century = first_year / 100 * 100;
    return century + two_digits >= first_year ? century + two_digits : century + 100 + two_digits;
}

bool ReadDateNumbers(std::string_view word, DateNumbers& numbers) {
    size_t i = 0;
    DateNumbers read;
    read.first = Digits(word, i, 4);
    if (read.first < 0 || i >= word.size() || IsDigit(word[i])) return false;
    read.separator = word[i++];
    read.second = Digits(word, i, 2);
    if (read.second < 0 || i >= word.size() || word[i++] != read.separator) return false;
    const size_t third_at = i;
    read.third = Digits(word, i, 4);
    if (read.third < 0 || i != word.size()) return false;
    // The width is kept because the value loses it: the third number of 02/23/00 is 0 with two
    // digits, that of 02/23/2000 is 2000 with four.
    read.third_digits = static_cast<int>(i - third_at);
    numbers = read;
    return true;
}

int MonthOfName(std::string_view name) {
    static constexpr const char kMonths[] = "janfebmaraprmayjunjulaugsepoctnovdec";
    if (name.size() != 3) return 0;
    char lower[3];
    for (int i = 0; i < 3; ++i) lower[i] = static_cast<char>(name[i] | 0x20);
    for (int month = 0; month < 12; ++month)
        if (std::string_view(kMonths + 3 * month, 3) == std::string_view(lower, 3)) return month + 1;
    return 0;
}

bool SetDay(int year, int month, int day, EntryTime& time) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    // The comparison adds 1 to February's 28 in a leap year. The month must have passed the range
    // check above, as it indexes the table.
    if (day > kDays[month - 1] + (month == 2 && IsLeapYear(year))) return false;
    time.year = year;
    time.month = month;
    time.day = day;
    return true;
}

bool SetClock(std::string_view word, EntryTime& time) {
    size_t i = 0;
    int hour = -1, minute = -1;
    // Four characters alone do not make HHMM: "9:30" is as long as "0930", so the colon decides.
    if (word.size() == 4 && word.find(':') == std::string_view::npos) {
        hour = Digits(word.substr(0, 2), i, 2);
        i = 0;
        minute = Digits(word.substr(2), i, 2);
    } else {
        hour = Digits(word, i, 2);
        if (hour < 0 || i >= word.size() || word[i++] != ':') return false;
        minute = Digits(word, i, 2);
        if (i < word.size()) {
            if (word[i++] != ':' || Digits(word, i, 2) < 0 || i != word.size()) return false;
        }
    }
    // This also catches the -1 that Digits returns for a missing number.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return false;
    time.hour = hour;
    time.minute = minute;
    return true;
}
