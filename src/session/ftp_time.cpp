/*
 * Converts between FTP time text and seconds since the epoch, in UTC throughout. Parsing checks
 * the form and the range of each field before it computes anything, and gives no value at the
 * first mismatch.
 */
#include "session/ftp_time.h"

#include <cstdio>

#include "common/civil_days.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int Number(std::string_view digits) {
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

}  // namespace

std::optional<FileTime> ParseFtpTime(std::string_view value) {
    if (value.size() < 14) return std::nullopt;
    for (size_t i = 0; i < 14; ++i)
        if (!IsDigit(value[i])) return std::nullopt;
    const int year = Number(value.substr(0, 4));
    const int month = Number(value.substr(4, 2));
    const int day = Number(value.substr(6, 2));
    const int hour = Number(value.substr(8, 2));
    const int minute = Number(value.substr(10, 2));
    // RFC 3659 allows 60 for a leap second.
    const int second = Number(value.substr(12, 2));
    // The month is tested before the day because DaysInMonth uses it as an array index.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 60)
        return std::nullopt;
    long nanoseconds = 0;
    std::string_view rest = value.substr(14);
    if (!rest.empty()) {
        if (rest.front() != '.' || rest.size() < 2) return std::nullopt;
        rest.remove_prefix(1);
        // The first digit counts tenths of a second: ".123" adds 100000000, 20000000 and 3000000.
        // After nine digits scale is 0, so further digits are still checked but add nothing.
        long scale = 100000000;
        for (char c : rest) {
            if (!IsDigit(c)) return std::nullopt;
            nanoseconds += (c - '0') * scale;
            scale /= 10;
        }
    }
    FileTime time;
    // A second of 60 gives the same value as second 0 of the next minute.
    time.seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    time.nanoseconds = nanoseconds;
    return time;
}

std::string FormatFtpTime(std::time_t when) {
    std::tm utc{};
    // gmtime_r returns null when the year does not fit tm_year.
    if (!gmtime_r(&when, &utc) || utc.tm_year + 1900 < 0 || utc.tm_year + 1900 > 9999) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}
