#pragma once
// Dates of listing entries: the year of a date that UNIX listings show
// without one, and the user's own calendar.

#include <ctime>

#include "common/listing_entry.h"

// The day of now in the user's time zone.
CivilDate LocalDate(std::time_t now);

// ls leaves the year out of the dates of the last six months or so: the
// year is the latest that puts the day no later than tomorrow (a server's
// clock may run up to a day ahead of the user's zone). February 29 goes
// back to a leap year.
int RecentYear(int month, int day, const CivilDate& today);

// RecentYear of every day of the year, for one today: a listing asks it
// of most of its lines.
class RecentYears {
public:
    RecentYears() = default;
    explicit RecentYears(const CivilDate& today);
    // month 1 to 12, day 1 to 31.
    int Of(int month, int day) const { return years_[month][day]; }

private:
    short years_[13][32] = {};
};

// A time of the listing in the user's zone: a UTC time converted, any
// other unchanged.
EntryTime ShownTime(const EntryTime& time);

// The fields of a local time.
EntryTime LocalTime(std::time_t when);
