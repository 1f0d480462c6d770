/*
 * Turns year-less dates, UTC times and instants into calendar fields, mostly in the user's zone.
 * RecentYears calls RecentYear for each table cell once, so that Of is a plain array read;
 * ShownTime makes an instant of UTC fields and hands it to LocalTime.
 */
#include "listing/entry_time.h"

#include "common/civil_days.h"

namespace {

EntryTime FromTm(const std::tm& t) {
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, false};
}

}  // namespace

CivilDate LocalDate(std::time_t now) {
    std::tm t{};
    ::localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}

int RecentYear(int month, int day, const CivilDate& today) {
    const long latest = DaysFromCivil(today.year, today.month, today.day) + 1;
    // The search starts a year ahead for the turn of the year: with today 2023-12-31, January 1
    // gives 2024, while January 2 is past tomorrow and falls back to 2023.
    int year = today.year + 1;
    while (DaysFromCivil(year, month, day) > latest) --year;
    if (month == 2 && day == 29)
        while (!IsLeapYear(year)) --year;
    return year;
}

RecentYears::RecentYears(const CivilDate& today) {
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 31; ++day)
            years_[month][day] = static_cast<short>(RecentYear(month, day, today));
}

EntryTime ShownTime(const EntryTime& time) {
    // A day without its hour names no instant to convert.
    if (!time.utc || !time.Known() || time.hour < 0) return time;
    std::tm t{};
    t.tm_year = time.year - 1900;
    t.tm_mon = time.month - 1;
    t.tm_mday = time.day;
    t.tm_hour = time.hour;
    t.tm_min = time.minute;
    return LocalTime(::timegm(&t));
}

EntryTime LocalTime(std::time_t when) {
    std::tm t{};
    ::localtime_r(&when, &t);
    return FromTm(t);
}
