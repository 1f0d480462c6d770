/*
 * Checks the pair ParseFtpTime and FormatFtpTime, which turn an FTP time of the form
 * YYYYMMDDHHMMSS with an optional fraction into UTC seconds since 1970 and back. A table of texts
 * drives the parser: each row names either the expected time or no value, and malformed or
 * impossible dates must give no value. A separate test covers the writer and feeds one of its
 * results back into the parser.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "session/ftp_time.h"

namespace {

// An empty expected means that the text must be rejected as a whole, not read in part.
struct TimeCase {
    const char* name;
    const char* value;
    std::optional<FileTime> expected;
};

class FtpTimeTest : public testing::TestWithParam<TimeCase> {};

TEST_P(FtpTimeTest, ReadsTheTimeInUtcOrNothing) {
    const TimeCase& c = GetParam();
    const std::optional<FileTime> read = ParseFtpTime(c.value);
    // This has to be an ASSERT: once both sides agree, the check of read alone also guards the
    // access to c.expected below.
    ASSERT_EQ(read.has_value(), c.expected.has_value());
    if (!read) return;
    EXPECT_EQ(read->seconds, c.expected->seconds);
    EXPECT_EQ(read->nanoseconds, c.expected->nanoseconds);
}

// For example, 2024-01-02 00:00 UTC is 1704153600, and 03:04:05 adds 11045 to give 1704164645. A
// fraction is scaled to nanoseconds, so .123 becomes 123000000, and digits after the ninth are
// dropped without rounding. The last second of 1969 is a valid -1, which is why failure cannot be
// told by a negative number.
INSTANTIATE_TEST_SUITE_P(Values, FtpTimeTest,
                         testing::Values(TimeCase{"epoch", "19700101000000", FileTime{0, 0}},
                                         TimeCase{"seconds", "20240102030405", FileTime{1704164645, 0}},
                                         TimeCase{"milliseconds", "20240102030405.123",
                                                  FileTime{1704164645, 123000000}},
                                         TimeCase{"nanoseconds_beyond_kept", "20240102030405.1234567891",
                                                  FileTime{1704164645, 123456789}},
                                         TimeCase{"leap_day", "20240229235959", FileTime{1709251199, 0}},
                                         TimeCase{"before_the_epoch", "19691231235959", FileTime{-1, 0}},
                                         TimeCase{"no_leap_day_in_2023", "20230229000000", std::nullopt},
                                         TimeCase{"month_13", "20241301000000", std::nullopt},
                                         TimeCase{"hour_24", "20240102240000", std::nullopt},
                                         TimeCase{"year_written_as_19124", "191240102030405", std::nullopt},
                                         TimeCase{"too_short", "2024010203040", std::nullopt},
                                         TimeCase{"letters", "2024O102030405", std::nullopt},
                                         TimeCase{"dot_without_digits", "20240102030405.", std::nullopt},
                                         TimeCase{"blank_after", "20240102030405 ", std::nullopt},
                                         TimeCase{"empty", "", std::nullopt}),
                         [](const testing::TestParamInfo<TimeCase>& info) { return info.param.name; });

TEST(FtpTimeFormat, WritesUtcWithTheSecondAndReadsBack) {
    EXPECT_EQ(FormatFtpTime(0), "19700101000000");
    EXPECT_EQ(FormatFtpTime(1709251199), "20240229235959");
    EXPECT_EQ(ParseFtpTime(FormatFtpTime(1704164645))->seconds, 1704164645);
    // This is the first second of the year 10000, which no longer fits the four-digit year, so the
    // writer returns an empty text.
    EXPECT_EQ(FormatFtpTime(253402300800), "") << "the year 10000";
}

}  // namespace
