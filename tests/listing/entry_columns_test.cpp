/*
 * Checks how a listing line becomes the name, size and date columns of the file box. Whole lines
 * go through the parsing rule of their host type, while the choice of a missing year, the
 * formatting of one entry, the change from UTC to local time and the reading back of a size are
 * tested on their own. The columns are one text divided by tabs; it is empty when neither size nor
 * date is known, and the row then shows its plain text. Today is a fixed day, so dates without a
 * year give the same result whenever the tests run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "listing/entry_format.h"
#include "listing/entry_name.h"
#include "listing/entry_time.h"
#include "listing_fixture.h"

namespace {

// Noon of a day in the user's zone.
std::time_t Noon(int year, int month, int day) {
    // The fields of std::tm count years from 1900 and months from 0, so 15 June 2025 is stored as
    // 125, 5 and 15.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    // A negative value lets mktime find out whether summer time is in force on that day.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// The day the listings of this file are read on.
const std::time_t kToday = Noon(2025, 6, 15);

// One listing line with the settings it is read under and the result expected. The expected name
// serves twice: for the name taken from the entry's text and for the first column.
struct ColumnCase {
    const char* name;
    int host_type;
    int vlink;
    std::string line;
    // The file entry the line yields, and what its columns show; no
    // columns when both are empty (the row shows its text).
    const char* file;
    const char* size;
    const char* date;
};

// Googletest finds PrintTo by the type of its argument and uses it in failure messages, which then
// give the case's name instead of the bytes of the struct.
void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class EntryColumnsTest : public ::testing::TestWithParam<ColumnCase> {};

// One line through the host type's rule, with LONGDIR, on kToday.
TEST_P(EntryColumnsTest, RuleShowsNameSizeAndDate) {
    const ColumnCase& c = GetParam();
    Session session;
    ApplyListingSettings(session, {.host_type = c.host_type, .vlink = c.vlink});
    gui::memory::MemoryListBox dirs(true), files(false);
    const std::string text = c.line + "\n";
    // The stream reads the string's own memory, so text has to live until fclose. Mode "r" never
    // writes, which makes the const_cast harmless.
    std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    RemoteListing listing;
    ParseListingStream(session, f, RemoteLists{&dirs, &files, 4}, listing, kToday);
    std::fclose(f);

    // An assertion, because the checks below read row 0.
    ASSERT_EQ(files.GetCount(), 1) << c.line;
    EXPECT_EQ(EntryName(&files, 0), c.file) << "commands take the name from the entry's text";
    const std::string shown = files.GetShownText(0);
    // Without size and date there are no columns to compare, and the size must come back as
    // unknown, not as 0. If only one of them is missing, its column stays empty between the tabs,
    // as for the MVS member.
    if (!*c.size && !*c.date) {
        EXPECT_EQ(shown, "") << "the row shows its text";
        EXPECT_EQ(EntrySize(&files, 0), std::nullopt);
        return;
    }
    EXPECT_EQ(shown, std::string(c.file) + "\t" + c.size + "\t" + c.date);
    EXPECT_EQ(files.Columns(), kEntryColumns);
}

// Seen from 15 June 2025, Mar 3 is this year's and Dec 24 last year's. PC hours follow the 12-hour
// clock: 12:00AM gives 00:00 and 01:00PM gives 13:00. An IBM i date has its month first unless the
// first number is past 12: 05/06/19 is 6 May, 23/02/99 is 23 February. Its year 39 means 2039 and
// 99 means 1999. A UNIX time of 25:61 or a size beyond 64 bits costs the row both columns, while
// the IBM i date 02/30 costs only the date.
const ColumnCase kColumnCases[] = {
    // UNIX
    {"UnixRecentDateIsThisYear", 6010, 1, "-rw-r--r--   1 user     group         512 Mar  3 12:30 notes.txt",
     "notes.txt", "512", "2025-03-03 12:30"},
    {"UnixRecentDateAfterTodayIsLastYear", 6010, 1,
     "-rw-r--r--   1 user     group          77 Dec 24  9:05 gift.txt", "gift.txt", "77", "2024-12-24 09:05"},
    {"UnixOldDateShowsItsYearAndNoTime", 6010, 1,
     "-rw-r--r--   1 user     group        4096 Mar  3  1995 old.txt", "old.txt", "4,096", "1995-03-03"},
    {"UnixSizePastEightDigitsShowsWhole", 6010, 1,
     "-rw-r--r--   1 user     group    5000000000 Jun  1 08:00 big.iso", "big.iso", "5,000,000,000",
     "2025-06-01 08:00"},
    {"UnixNameWithBlanks", 6010, 1, "-rw-r--r-- 1 ftp ftp 1024 Jan  5 10:00 Executive Summary.doc",
     "Executive Summary.doc", "1,024", "2025-01-05 10:00"},
    {"UnixMonthInCapitals", 6010, 1, "-rw-r--r--   1 user     group           0 JUN 14 23:59 empty", "empty",
     "0", "2025-06-14 23:59"},
    {"UnixLinkAsFileShowsItsOwnSizeAndDate", 6010, 0,
     "lrwxrwxrwx   1 user     group           9 Mar  3 12:30 latest -> notes.txt", "latest", "9",
     "2025-03-03 12:30"},
    {"UnixLineWithoutModeColumn", 6010, 1, "512 Mar  3  1995 notes.txt", "notes.txt", "512", "1995-03-03"},
    {"UnixTimeOutOfRangeShowsTheText", 6010, 1, "-rw-r--r--   1 user     group           5 Mar  3 25:61 odd",
     "odd", "", ""},
    {"UnixSizePast64BitsShowsTheText", 6010, 1,
     "-rw-r--r--   1 user     group    99999999999999999999 Mar  3 12:30 huge", "huge", "", ""},
    {"UnixWithoutDateFieldsShowsTheText", 6010, 1, "-rwx notes", "notes", "", ""},
    // Generic UNIX
    {"GenericFile", 6000, 1, "-rw-r--r-- 1 ftp ftp 1024 Jan  5 10:00 Executive Summary.doc",
     "Executive Summary.doc", "1,024", "2025-01-05 10:00"},
    {"GenericLinkAsFile", 6000, 0,
     "lrwxrwxrwx   1 ftp      ftp            14 Mar  3 12:30 My Docs -> /data/My Docs", "My Docs", "14",
     "2025-03-03 12:30"},
    {"GenericLinkFoundByItsLastWord", 6020, 0, "lrwxrwxrwx 1 ftp ftp 14 Mar 3 12:30 x -> y", "x", "14",
     "2025-03-03 12:30"},
    {"SiNtTotalLineShowsTheText", 6007, 1, "total 12", "12", "", ""},
    // PC
    {"WindowsNtAfternoon", 6016, 1, "03-03-95  12:30PM                  512 notes.txt", "notes.txt", "512",
     "1995-03-03 12:30"},
    {"WindowsNtMorningWithFourDigitYear", 6016, 1, "01-05-2025  09:05AM              1234567 Big File.zip",
     "Big File.zip", "1,234,567", "2025-01-05 09:05"},
    {"WindowsNtMidnight", 6016, 1, "06-14-25  12:00AM                    1 m.txt", "m.txt", "1",
     "2025-06-14 00:00"},
    {"WindowsNtTwoDigitYearOfThisCentury", 6003, 1, "01-02-03  01:00PM                    2 y.txt", "y.txt",
     "2", "2003-01-02 13:00"},
    {"Os2SizeFirst", 6003, 1, "       512      A          03-03-95   12:30  NOTE.TXT", "NOTE.TXT", "512",
     "1995-03-03 12:30"},
    {"PcTcpCutAtColumn30", 6002, 1, "   512 03-03-95 12:30 NOTE.TXT trailing", "NOTE.TXT", "512",
     "1995-03-03 12:30"},
    {"PcHostListingInUnixStyle", 6016, 1, "-rw-r--r--   1 owner    group         512 Mar  3 12:30 notes.txt",
     "notes.txt", "512", "2025-03-03 12:30"},
    {"WindowsNtMonthOutOfRangeShowsTheText", 6016, 1, "13-03-95  12:30PM                  512 odd.txt",
     "odd.txt", "", ""},
    // IBM i
    {"IbmiStreamFileMonthFirst", 6017, 1, "QPGMR         14 05/06/19 10:19:33 *STMF      notes on build.txt",
     "notes on build.txt", "14", "2019-05-06 10:19"},
    {"IbmiSaveFileDayFirstWithDots", 6017, 1, "QPGMR         135168 22.06.00 14:20:18 *FILE      SAVF.SAVF",
     "SAVF.SAVF", "135,168", "2000-06-22 14:20"},
    {"IbmiDayPastTwelveTellsDayFirst", 6017, 1, "JOHN 12345 23/02/99 12:00:00 *STMF      /home/john/r.txt",
     "/home/john/r.txt", "12,345", "1999-02-23 12:00"},
    {"IbmiYear39IsThisCentury", 6017, 1, "JOHN 1 12/31/39 23:59:59 *FILE      LIB/X.FILE", "LIB/X.FILE", "1",
     "2039-12-31 23:59"},
    {"IbmiDateOfNoDayShowsOnlyTheSize", 6017, 1, "JOHN 7 02/30/19 10:00:00 *STMF      odd", "odd", "7", ""},
    {"IbmiMemberHasNeitherSizeNorDate", 6017, 1, "QSYS                *MEM       QGPL.LIB/QCLSRC.FILE/FOO.MBR",
     "QGPL.LIB/QCLSRC.FILE/FOO.MBR", "", ""},
    // MVS
    {"MvsMemberShowsTheTimeChangedButNotItsRecordCount", 6018, 1,
     "PROFILE   01.01 2002/01/21 2002/03/04 10:34    10    10     0 IBMUSER", "PROFILE", "",
     "2002-03-04 10:34"},
    {"MvsLoadModuleShowsTheText", 6018, 1,
     "IEFBR14   000008   000008  00                 FO              RN RU            31    ANY", "IEFBR14", "",
     ""},
    // Tandem
    {"TandemEndOfFileAndLastModification", 6030, 1, "FILE1 101 528 12-Jan-14 14:21:18 255, 0 \"ooo\"", "FILE1",
     "528", "2014-01-12 14:21"},
    {"TandemFourDigitYear", 6030, 1, "FILE2      0    1048576 03-Mar-1995 09:05:00 255,255 \"nunu\"", "FILE2",
     "1,048,576", "1995-03-03 09:05"},
    {"TandemOtherDateShowsTheText", 6030, 1, "NOTES      101   1234 03MAR95 12:30", "NOTES", "", ""},
    // OS-9
    {"Os9DateOfTheLastChange", 6021, 1, "   0.0   95/03/03 1230  ----rewr       B3      1234 notes", "notes", "",
     "1995-03-03 12:30"},
    // Hosts whose lines give no size in bytes keep their text.
    {"VmsSizeInBlocksShowsTheText", 6011, 1,
     "NOTES.TXT;2          3/4      3-MAR-1995 12:30:45  [GROUP,USER]", "NOTES.TXT;2", "", ""},
};

// The names become part of the test names, so they must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, EntryColumnsTest, ::testing::ValuesIn(kColumnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A month and day listed without a year, the day on which the listing is read, and the year that
// RecentYear has to choose.
struct YearCase {
    const char* name;
    CivilDate today;
    int month;
    int day;
    int year;
};

void PrintTo(const YearCase& c, std::ostream* os) { *os << c.name; }

class RecentYearTest : public ::testing::TestWithParam<YearCase> {};

TEST_P(RecentYearTest, PlacesTheDayBeforeToday) {
    const YearCase& c = GetParam();
    EXPECT_EQ(RecentYear(c.month, c.day, c.today), c.year);
}

// The year chosen is the latest that puts the day no later than tomorrow; that one day allows for
// a server whose clock is ahead. On 15 June 2025, 16 June is still 2025 but 17 June is 2024, and
// on 31 December 2024, 1 January is already 2025. February 29 also needs a year that has it, so
// from 10 March 2025 it goes back to 2024.
const YearCase kYearCases[] = {
    {"EarlierThisYear", {2025, 6, 15}, 3, 3, 2025},
    {"Today", {2025, 6, 15}, 6, 15, 2025},
    {"TomorrowByTheServersClock", {2025, 6, 15}, 6, 16, 2025},
    {"TwoDaysAheadIsLastYear", {2025, 6, 15}, 6, 17, 2024},
    {"DecemberSeenInJanuary", {2025, 1, 2}, 12, 30, 2024},
    {"NewYearsDayFromNewYearsEve", {2024, 12, 31}, 1, 1, 2025},
    {"February29GoesBackToALeapYear", {2025, 3, 10}, 2, 29, 2024},
    {"February29InALeapYear", {2024, 3, 10}, 2, 29, 2024},
    {"February29AfterTodayInAYearAfterALeapYear", {2025, 1, 10}, 2, 29, 2024},
};

INSTANTIATE_TEST_SUITE_P(Dates, RecentYearTest, ::testing::ValuesIn(kYearCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The entry's two results are text, which the list holds and commands take the name from, and
// shown, which carries the columns.
struct FormatCase {
    const char* name;
    ListingEntry entry;
    bool longdir;
    const char* text;
    const char* shown;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatEntryTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatEntryTest, MakesTheTextAndTheColumns) {
    const FormatCase& c = GetParam();
    EntryTexts texts;
    // The text is filled beforehand because one EntryTexts may serve several entries: where an
    // entry has no columns, FormatEntry must clear what the last one left.
    texts.shown = "left from the entry before";
    FormatEntry(c.entry, c.longdir, texts);
    EXPECT_EQ(texts.text, c.text);
    EXPECT_EQ(texts.shown, c.shown);
}

// A file whose size is known, which is what the true says; with false the size column stays empty,
// as in the TimeOnly case. A null info stands for an entry without further information.
ListingEntry Typed(const char* name, uint64_t size, EntryTime time, const char* info = "i") {
    return {name, EntryKind::kFile, true, size, time, info};
}

// The first time has an hour and a minute, the second names only a day and is shown without a
// time. The UTC test below writes such a day with an hour of -1.
const EntryTime kMinute{2025, 3, 4, 5, 6};
const EntryTime kDay{1995, 12, 31};

// In the text a name is filled up with blanks to 12 characters before the tab and the information;
// without information, or without LONGDIR, it stays bare. In the columns a tab inside a name
// becomes a blank, since it would otherwise start a new column, while the text keeps it. The
// largest 64-bit size still gets all its commas.
const FormatCase kFormatCases[] = {
    {"SizeBelowAThousand", Typed("a", 999, kMinute), true, "a           \t| i", "a\t999\t2025-03-04 05:06"},
    {"SizeOfAThousand", Typed("a", 1000, kMinute), true, "a           \t| i", "a\t1,000\t2025-03-04 05:06"},
    {"LargestSize", Typed("a", UINT64_MAX, kDay), true, "a           \t| i",
     "a\t18,446,744,073,709,551,615\t1995-12-31"},
    {"ZeroSize", Typed("a", 0, kDay), true, "a           \t| i", "a\t0\t1995-12-31"},
    {"TimeOnly", {"t", EntryKind::kFile, false, 0, kDay, "i"}, true, "t           \t| i", "t\t\t1995-12-31"},
    {"TabInANameShowsAsABlank", Typed("a\tb", 1, kDay), true, "a\tb         \t| i", "a b\t1\t1995-12-31"},
    {"NoInformationKeepsTheBareName", Typed("plain", 1, kDay, nullptr), true, "plain",
     "plain\t1\t1995-12-31"},
    {"WithoutLongdirTheNameAlone", Typed("a", 1, kMinute), false, "a", ""},
    {"UntypedShowsItsText", {"u", EntryKind::kFile, false, 0, {}, "info"}, true, "u           \t| info", ""},
};

INSTANTIATE_TEST_SUITE_P(Entries, FormatEntryTest, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A UTC time is shown in the user's zone; a UNIX listing's time, in the
// server's own zone that it does not name, as listed.
TEST(FormatEntry, UtcTimesShowInTheUsersZone) {
    const char* old = std::getenv("TZ");
    // The value is copied because setenv may overwrite the memory that getenv returned. After that
    // the pointer only tells whether TZ was set at all, so that an unset variable is unset again
    // and not left empty.
    const std::string saved = old ? old : "";
    ::setenv("TZ", "EST5", 1);
    ::tzset();
    EntryTexts texts;
    // EST5 is five hours behind UTC without summer time, so 03:30 on 1 January becomes 22:30 on 31
    // December of the year before.
    FormatEntry(Typed("u", 1, {2025, 1, 1, 3, 30, true}), true, texts);
    EXPECT_EQ(texts.shown, "u\t1\t2024-12-31 22:30");
    FormatEntry(Typed("u", 1, {2025, 1, 1, -1, 0, true}), true, texts);
    EXPECT_EQ(texts.shown, "u\t1\t2025-01-01") << "a day alone names no instant";
    // The last field says whether the time is UTC; with false the same time is shown unchanged.
    FormatEntry(Typed("s", 1, {2025, 1, 1, 3, 30, false}), true, texts);
    EXPECT_EQ(texts.shown, "s\t1\t2025-01-01 03:30");
    // The checks above are expectations, which do not leave the test when they fail, so the user's
    // zone is put back for the tests that follow.
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

// The size read back from the columns, for any part of the program that
// needs the size of a listed entry.
TEST(EntrySize, ComesFromTheColumns) {
    gui::memory::MemoryListBox list;
    // The text has only zeros where the size would stand, so 5000000000 can come from nowhere but
    // the columns, with the commas taken out.
    list.AddShownString("big         \t| Jun 1 0800 00000000", {}, "big\t5,000,000,000\t2025-06-01 08:00");
    list.AddShownString("t           \t| i", {}, "t\t\t1995-12-31");
    // This row ends in 512 but was added without columns; EntrySize must not read a number out of
    // the text.
    list.AddString("notes.txt   \t| Mar 3 1995 512");
    EXPECT_EQ(EntrySize(&list, 0), std::optional<uint64_t>(5000000000ull));
    EXPECT_EQ(EntrySize(&list, 1), std::nullopt) << "no size in the columns";
    EXPECT_EQ(EntrySize(&list, 2), std::nullopt) << "a row without columns";
    EXPECT_EQ(EntrySize(&list, 3), std::nullopt) << "no row";
    EXPECT_EQ(EntrySize(nullptr, 0), std::nullopt);
}

}  // namespace
