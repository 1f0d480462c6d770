#pragma once
// The times of RFC 3659 ("YYYYMMDDHHMMSS[.sss]", always UTC), as MDTM
// answers them, MLSD's modify fact gives them and MFMT takes them.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

struct FileTime {
    int64_t seconds = 0;  // since the epoch
    long nanoseconds = 0;
};

// The time of a value such as "20240102030405" or "20240102030405.123";
// nothing when it has another form or a field out of range (a server that
// writes the year as "19124" gives no time rather than a wrong one).
std::optional<FileTime> ParseFtpTime(std::string_view value);

// "YYYYMMDDHHMMSS" of a time, in UTC; "" for a time outside the years 0
// to 9999, which the form cannot hold.
std::string FormatFtpTime(std::time_t when);
