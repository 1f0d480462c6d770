/*
 * Checks how lines in the style of a UNIX long listing are split into kind, name, date and size.
 * Host type 6010 shows squeezed information with the date before the size, while the generic types
 * show the line as it stood before the name. The same sample lines run under several host types
 * and settings, so differences come from the rule and not from the input. ExpectEntryCases also
 * checks the parsed entry in brackets, with name, kind, size and date. The hard part is finding
 * where the name starts, since names may hold blanks, numbers and even dates.
 */
#include <gtest/gtest.h>

#include "listing_fixture.h"

// The tables of cases are laid out by hand.
// clang-format off

namespace {

// The ending slash is there to be removed; each rule below gives the plain name src.
const std::string kDir = "drwxr-xr-x   2 user     group        4096 Mar  3  1995 src/";
const std::string kFile = "-rw-r--r--   1 user     group         512 Mar  3  1995 notes.txt";
// The arrow and the target must stay out of the name. Whether the entry is a directory, a file or
// nothing depends on the vlink setting.
const std::string kLink = "lrwxrwxrwx   1 user     group           9 Mar  3 12:30 latest -> notes.txt";
// Stops after the size, so that a test can append a name to it and also use it unchanged as the
// expected information.
const std::string kDosFile = "03-03-95  12:30PM                  512";
// The size has nine digits, one more than the information has room for.
const std::string kBig = "-rw-r--r--   1 user     group    123456789 Mar  3  1995 big.iso";

}  // namespace

TEST(UnixRule, LinesOfALongListing) {
    // The size in the information comes from the eight columns before the date, which is why
    // 123456789 shows as 23456789. Lines with no mode column count as files when they begin with a
    // digit, or with a blank and a digit. Lines with fewer than four characters before the name,
    // such as "-rw x", give nothing.
    ExpectLineCases({.host_type = 6010}, {
        {"directory loses its slash", kDir, {"D\tsrc"}},
        {"file: date and size squeezed", kFile, {"F\tnotes.txt   \t| Mar 3 1995 512"}},
        {"executable keeps its '*'", "-rwxr-xr-x   1 user     group        2048 Mar  3 12:30 run.sh*",
         {"F\trun.sh*     \t| Mar 3 1230 2048"}},
        {"nine-digit size loses its first digit", kBig, {"F\tbig.iso     \t| Mar 3 1995 23456789"}},
        {"link with VLINK 1 is a directory", kLink, {"D\tlatest"}},
        {"link to a directory", "lrwxrwxrwx   1 user     group           7 Mar  3 12:30 lib -> usr/lib/", {"D\tlib"}},
        {"total line", "total 12", {}},
        {"upper-case D", "Drwxr-xr-x   2 user     group        4096 Mar  3  1995 SYS", {"D\tSYS"}},
        {"f and F mark files", "f---------   1 user     group          12 Mar  3  1995 a", {"F\ta           \t| Mar 3 1995 12"}},
        {"directory marker", "?--------- <DIR> odd", {"D\todd"}},
        {"no mode column: digit first", "512 Mar  3  1995 notes.txt", {"F\tnotes.txt   \t| 512 Mar  3  1995"}},
        {"blank then digit", " 512 Mar 3 old", {"F\told         \t|  512 Mar 3"}},
        {"blank then letter", " x Mar 3 old", {}},
        {"character device: a file without a size", "crw-rw-rw-   1 root     tty    5,   0 Mar  3  1995 tty",
         {"F\ttty         \t| Mar 3 1995 5, 0"}},
        {"three characters before the name", "-rw x", {}},
        {"short line keeps to its own columns", "-rwx notes", {"F\tnotes       \t| rwx "}},
        {"name alone", "notes", {}},
    });
}

// The name starts one blank after the date, and further blanks belong to it. Neither the first nor
// the last date in a line is always the right one, so a change to the search has to pass the rows
// with dates in names as well as those with owners named like months.
TEST(UnixRule, NameStartsAfterTheDate) {
    // In "1 may 10 2048 Mar  3  2024" the owner, group and size look like a date, yet the later
    // one counts; in "copy 2 Jan  5 10:00 x" the earlier one does. Without a size before the month
    // the last word is the name, and fixed columns before it fill the information: for notes.txt
    // at column 33, columns 20 to 32 give " 3 1230 my " and columns 11 to 18 give "owner Ma". The
    // "tp ftp 5" of other rows is the same window of eight columns on a short line.
    ExpectLineCases({.host_type = 6010}, {
        {"file with blanks", "-rw-r--r-- 1 ftp ftp 1024 Jan  5 10:00 Executive Summary.doc",
         {"F\tExecutive Summary.doc\t| Jan 5 1000 ftp 1024"}},
        {"directory with blanks loses its slash",
         "drwxr-xr-x   2 ftp      ftp          4096 Mar  3  2020 Program Files/", {"D\tProgram Files"}},
        {"link with blanks on both sides",
         "lrwxrwxrwx   1 ftp      ftp            14 Mar  3 12:30 My Docs -> /data/My Docs/", {"D\tMy Docs"}},
        {"leading blanks after the one that ends the date are the name's",
         "-rw-r--r--   1 ftp      ftp             5 Mar  3 12:30   spaced out", {"F\t  spaced out\t| Mar 3 1230 5"}},
        {"name that looks like a date", "-rw-r--r--   1 ftp      ftp             5 Mar  3 12:30 Jan 5 10:00 x",
         {"F\tJan 5 10:00 x\t| Mar 3 1230 5"}},
        {"name holding a size and a date with a year",
         "-rw-r--r-- 1 ftp ftp 5 Mar  3 12:30 Invoice 42 Jan 5 2021 final.pdf",
         {"F\tInvoice 42 Jan 5 2021 final.pdf\t| Mar 3 1230 tp ftp 5"}},
        {"name holding a size and a date with a time", "-rw-r--r-- 1 ftp ftp 5 Mar  3 12:30 copy 2 Jan  5 10:00 x",
         {"F\tcopy 2 Jan  5 10:00 x\t| Mar 3 1230 tp ftp 5"}},
        {"tab before a name holding a size and a date",
         "-rw-r--r-- 1 ftp ftp 5 Mar  3 12:30\tInvoice 42 Jan 5 2021 final.pdf",
         {"F\tInvoice 42 Jan 5 2021 final.pdf\t| Mar 3 1230 tp ftp 5"}},
        {"owner named like a month, numeric group", "-rw-r--r--   1 jan      20           1234 Mar  3 12:30 notes.txt",
         {"F\tnotes.txt   \t| Mar 3 1230 1234"}},
        {"owner named like a month, a name with blanks", "-rw-r--r-- 1 may 10 2048 Mar  3  2024 a b.txt",
         {"F\ta b.txt     \t| Mar 3 2024 10 2048"}},
        {"no group column", "-rw-r--r--   1 owner          1024 Mar  3 12:30 no group here",
         {"F\tno group here\t| Mar 3 1230 1024"}},
        {"NetWare directory", "d [RWCEAFMS] Admin                     512 Mar 16 11:06 Shared Folder",
         {"D\tShared Folder"}},
        {"NetWare file", "- [RWCEAFMS] Admin                    1024 Mar 16 11:06 Year End.xls",
         {"F\tYear End.xls\t| Mar 16 1106 1024"}},
        {"a directory marker inside the name decides nothing",
         "-rw-r--r--   1 ftp      ftp             5 Mar  3 12:30 old <DIR> list", {"F\told <DIR> list\t| Mar 3 1230 5"}},
        {"no size before the month: the last word", "-rw-r--r-- owner Mar  3 12:30 my notes.txt",
         {"F\tnotes.txt   \t|  3 1230 my owner Ma"}},
        {"nothing after the date: the last word", "-rw-r--r--   1 ftp      ftp             5 Mar  3 12:30",
         {"F\t12:30       \t|  5 Mar 3 "}},
    });
    // As a file, the link is named by the text before the arrow, with its blanks, and the target
    // is shown nowhere.
    ExpectLineCases({.host_type = 6010, .vlink = 0}, {
        {"link with blanks as a file", "lrwxrwxrwx   1 ftp      ftp            14 Mar  3 12:30 My Docs -> /data/My Docs",
         {"F\tMy Docs     \t| Mar 3 1230 14"}},
    });
    // The generic rule finds the name in the same way but copies the text before it without
    // squeezing. For a link that text runs up to the arrow, so the link's own name appears a
    // second time in the information.
    ExpectLineCases({.host_type = 6000, .vlink = 0}, {
        {"generic file with blanks", "-rw-r--r-- 1 ftp ftp 1024 Jan  5 10:00 Executive Summary.doc",
         {"F\tExecutive Summary.doc\t| -rw-r--r-- 1 ftp ftp 1024 Jan  5 10:00"}},
        {"generic: name holding a size and a date", "-rw-r--r-- 1 ftp ftp 5 Mar  3 12:30 copy 2 Jan  5 10:00 x",
         {"F\tcopy 2 Jan  5 10:00 x\t| -rw-r--r-- 1 ftp ftp 5 Mar  3 12:30"}},
        {"generic link keeps its own name in the information",
         "lrwxrwxrwx   1 ftp      ftp            14 Mar  3 12:30 My Docs -> /data/My Docs",
         {"F\tMy Docs     \t| lrwxrwxrwx   1 ftp      ftp            14 Mar  3 12:30 My Docs"}},
    });
}

// The vlink setting has three values: 0 lists links as files, 1 as directories and 2 leaves them
// out. The rows with kDir and kFile make sure that other kinds are not touched by it.
TEST(UnixRule, LinksFollowVlink) {
    ExpectLineCases({.host_type = 6010, .vlink = 0}, {
        {"link as a file shows its own date and size", kLink, {"F\tlatest      \t| Mar 3 1230 9"}},
        {"directories stay", kDir, {"D\tsrc"}},
    });
    ExpectLineCases({.host_type = 6010, .vlink = 2}, {
        {"links are ignored", kLink, {}},
        {"files stay", kFile, {"F\tnotes.txt   \t| Mar 3 1995 512"}},
    });
}

TEST(UnixRule, WithoutLongdirEntriesAreBareNames) {
    // With longdir off the item ends after the name, with no padding, tab or bar.
    ExpectLineCases({.host_type = 6009, .longdir = false}, {{"file", kFile, {"F\tnotes.txt"}}});
}

TEST(GenericUnixRule, InformationIsTheWholeLineBeforeTheName) {
    // Dashes, colons and runs of blanks all stay, unlike under host type 6010, and the date is not
    // moved before the size. The total line is still dropped.
    ExpectLineCases({.host_type = 6000}, {
        {"file", kFile, {"F\tnotes.txt   \t| -rw-r--r--   1 user     group         512 Mar  3  1995"}},
        {"directory", kDir, {"D\tsrc"}},
        {"digit first", "512 Mar  3  1995 notes.txt", {"F\tnotes.txt   \t| 512 Mar  3  1995"}},
        {"total line", "total 12", {}},
    });
    // Another host type with the same generic rule. The link's name ends the information because
    // just the arrow and the target are cut off.
    ExpectLineCases({.host_type = 6020, .vlink = 0}, {
        {"link as a file keeps its name in the information", kLink,
         {"F\tlatest      \t| lrwxrwxrwx   1 user     group           9 Mar  3 12:30 latest"}},
    });
}

// This host type may send DOS lines as well as UNIX ones, so a line that is not known as a
// directory becomes a file instead of being dropped. The price is that "total 12" shows up as a
// file named 12.
TEST(GenericUnixRule, SiNtMakesEveryOtherLineAFile) {
    // The DOS line keeps its dashes and wide gaps here, so kDosFile serves as the expected text as
    // it is. A minimum still holds: three characters before the name are too few.
    ExpectLineCases({.host_type = 6007}, {
        {"total line", "total 12", {"F\t12          \t| total"}},
        {"DOS directory", "03-03-95  12:30PM       <DIR>          src", {"D\tsrc"}},
        {"DOS file", kDosFile + " notes.txt", {"F\tnotes.txt   \t| " + kDosFile}},
        {"UNIX file", kFile, {"F\tnotes.txt   \t| -rw-r--r--   1 user     group         512 Mar  3  1995"}},
        {"link with VLINK 1", kLink, {"D\tlatest"}},
        {"three characters before the name", "abc x", {}},
    });
    // A vlink of 2 does not hide links under this host type. They become files, where host type
    // 6010 would leave them out.
    ExpectLineCases({.host_type = 6007, .vlink = 2}, {
        {"link is a file under its own name", kLink,
         {"F\tlatest      \t| lrwxrwxrwx   1 user     group           9 Mar  3 12:30 latest"}},
    });
}
// Each row pairs the information, which keeps the date much as it was written, with the entry,
// where it is parsed. Dates without a year get one by the present: January to June come out as
// 2026 but July and September as 2025, so these expectations hold for a present in the middle of
// 2026.
TEST(UnixRule, DatesOfOtherForms) {
    // The bytes of foreign month and day signs must come through unchanged in the information.
    // Units are counted in 1024s, so 33.5k is 34304. In longgroup123456 the digits at the end are
    // the size. With the year 1234, "3 29 1234" is out of range and no date, so the line falls
    // back on its last word and the entry has neither size nor date.
    ExpectEntryCases({.host_type = 6010}, {
        {"month, day and time as numbers", "-rw-r--r--   1 user     group        1234  3 29 03:26 notes.txt",
         {"F\tnotes.txt   \t| 3 29 0326 1234"}, {"[notes.txt] file 1234 2026-03-29 03:26"}},
        {"month-day and year", "-rw-r--r--   1 user     group        1234 09-26  2000 old.txt",
         {"F\told.txt     \t| 0926 2000 1234"}, {"[old.txt] file 1234 2000-09-26"}},
        {"month-day and time", "-rw-r--r--   1 user     group        1234 09-26 13:45 new.txt",
         {"F\tnew.txt     \t| 0926 1345 1234"}, {"[new.txt] file 1234 2025-09-26 13:45"}},
        {"ISO date and time", "-rw-r--r--   1 user     group        1234 2005-06-07 21:22 iso.txt",
         {"F\tiso.txt     \t| 20050607 2122 1234"}, {"[iso.txt] file 1234 2005-06-07 21:22"}},
        {"year/month/day", "-rw-r--r--   1 user     group        1234 1999/10/12 17:12 slash.txt",
         {"F\tslash.txt   \t| 1999/10/12 1712 1234"}, {"[slash.txt] file 1234 1999-10-12 17:12"}},
        {"day-month-year", "-rw-r--r--   1 user     group        1234 24-04-2003 17:12 dmy.txt",
         {"F\tdmy.txt     \t| 24042003 1712 1234"}, {"[dmy.txt] file 1234 2003-04-24 17:12"}},
        {"year.month.day without a time", "-rw-r--r--   1 user     group        1234 2004.07.15 dotted.txt",
         {"F\tdotted.txt  \t| 2004.07.15 1234"}, {"[dotted.txt] file 1234 2004-07-15"}},
        {"German: day, month's name and time", "-rw-r--r--   1 user     group        1234 26. Juli, 20:10 Urlaub.jpg",
         {"F\tUrlaub.jpg  \t| 26. Juli, 2010 1234"}, {"[Urlaub.jpg] file 1234 2025-07-26 20:10"}},
        {"German: day, month's abbreviation and year", "-rw-r--r--   1 user     group        1234 2. Okt. 2003 alt.txt",
         {"F\talt.txt     \t| 2. Okt. 2003 1234"}, {"[alt.txt] file 1234 2003-10-02"}},
        {"Hungarian month", "-rw-r--r--   1 user     group        1234 szept 26 20:10 level.txt",
         {"F\tlevel.txt   \t| szept 26 2010 1234"}, {"[level.txt] file 1234 2025-09-26 20:10"}},
        {"day, month and year", "-rw-r--r--   1 user     group        1234 01 oct 2004 dmy.txt",
         {"F\tdmy.txt     \t| 01 oct 2004 1234"}, {"[dmy.txt] file 1234 2004-10-01"}},
        {"day-month-year in one word", "-rw-r--r--   1 user     group        1234 01-jun-99 vms.txt",
         {"F\tvms.txt     \t| 01jun99 1234"}, {"[vms.txt] file 1234 1999-06-01"}},
        {"month, day, year and time", "-rw-r--r--   1 user     group        1234 Oct 08, 2002 09:47 us.txt",
         {"F\tus.txt      \t| Oct 08, 2002 0947 1234"}, {"[us.txt] file 1234 2002-10-08 09:47"}},
        {"Japanese in UTF-8", "-rw-r--r--   1 user     group        1234  4\xe6\x9c\x88 18\xe6\x97\xa5  2004 jp.txt",
         {"F\tjp.txt      \t| 4\xe6\x9c\x88 18\xe6\x97\xa5 2004 1234"}, {"[jp.txt] file 1234 2004-04-18"}},
        {"Japanese in Shift-JIS", "-rw-r--r--   1 user     group        1234  4\x8c\x8e 18\x93\xfa 15:30 sjis.txt",
         {"F\tsjis.txt    \t| 4\x8c\x8e 18\x93\xfa 1530 1234"}, {"[sjis.txt] file 1234 2026-04-18 15:30"}},
        {"Japanese in EUC-JP", "-rw-r--r--   1 user     group        1234 12\xb7\xee  1\xc6\xfc  2003 euc.txt",
         {"F\teuc.txt     \t| 12\xb7\xee 1\xc6\xfc 2003 1234"}, {"[euc.txt] file 1234 2003-12-01"}},
        {"Korean in UTF-8", "-rw-r--r--   1 user     group        1234 2005\xeb\x85\x84 1\xec\x9b\x94 6\xec\x9d\xbc ko.txt",
         {"F\tko.txt      \t| 2005\xeb\x85\x84 1\xec\x9b\x94 6\xec\x9d\xbc 1234"}, {"[ko.txt] file 1234 2005-01-06"}},
        {"Korean in EUC-KR", "-rw-r--r--   1 user     group        1234  1\xbf\xf9  6\xc0\xcf 09:15 kr.txt",
         {"F\tkr.txt      \t| 1\xbf\xf9 6\xc0\xcf 0915 1234"}, {"[kr.txt] file 1234 2026-01-06 09:15"}},
        {"Chinese month and bare day", "-rw-r--r--   1 user     group        1234 10\xe6\x9c\x88 3 2001 cn.txt",
         {"F\tcn.txt      \t| 10\xe6\x9c\x88 3 2001 1234"}, {"[cn.txt] file 1234 2001-10-03"}},
        {"size with a unit", "-rw-r--r--   1 user     group       33.5k Mar  3 12:30 big.txt",
         {"F\tbig.txt     \t| Mar 3 1230 33.5k"}, {"[big.txt] file 34304 2026-03-03 12:30"}},
        {"size run together with the group", "-rw-r--r--   1 user     longgroup123456 Mar  3 12:30 run.txt",
         {"F\trun.txt     \t| Mar 3 1230 123456"}, {"[run.txt] file 123456 2026-03-03 12:30"}},
        {"no owner or group", "-rw-r--r--   1     1234 Mar  3 12:30 bare.txt",
         {"F\tbare.txt    \t| Mar 3 1230 1234"}, {"[bare.txt] file 1234 2026-03-03 12:30"}},
        {"no links, owner or group", "-rw-r--r-- 1234 2005-06-07 21:22 bare.txt",
         {"F\tbare.txt    \t| 20050607 2122 1234"}, {"[bare.txt] file 1234 2005-06-07 21:22"}},
        {"name with blanks after a numeric date", "-rw-r--r--   1 user     group        1234 2005-06-07 21:22 my notes 2.txt",
         {"F\tmy notes 2.txt\t| 20050607 2122 1234"}, {"[my notes 2.txt] file 1234 2005-06-07 21:22"}},
        {"name with blanks after a foreign date", "-rw-r--r--   1 user     group        1234 26. Juli, 20:10 Bild 1.jpg",
         {"F\tBild 1.jpg  \t| 26. Juli, 2010 1234"}, {"[Bild 1.jpg] file 1234 2025-07-26 20:10"}},
        {"directory with blanks after a numeric date", "drwxr-xr-x   2 user     group        4096 2005-06-07 21:22 My Folder/",
         {"D\tMy Folder"}, {"[My Folder] dir"}},
        {"digit first, ISO date", "1234 2005-06-07 21:22 a b", {"F\ta b         \t| 1234 2005-06-07 21:22"},
         {"[a b] file 1234 2005-06-07 21:22"}},
        {"a year out of range is no date", "-rw-r--r--   1 user     group        1234  3 29 1234 x y",
         {"F\ty           \t|  3 29 1234 x 1234"}, {"[y] file"}},
    });
}

TEST(UnixRule, DevicesAreFiles) {
    // Devices have two numbers where files have a size. They are shown in the information, as in
    // "13, 2", but the entry gets no size, since neither number is one. The pair has to be passed
    // over as a whole, whether or not a blank parts it, for the date and a name such as "my dev"
    // to be found.
    ExpectEntryCases({.host_type = 6010}, {
        {"character device", "crw-rw-rw-   1 root     sys       13,  2 Jun  3  2003 null",
         {"F\tnull        \t| Jun 3 2003 13, 2"}, {"[null] file 2003-06-03"}},
        {"block device", "brw-rw----   1 root     disk       8,   0 Jun  3 12:30 sda",
         {"F\tsda         \t| Jun 3 1230 8, 0"}, {"[sda] file 2026-06-03 12:30"}},
        {"device numbers in one word, name with blanks", "crw-rw-rw- 1 root sys 13,2 Jun  3  2003 my dev",
         {"F\tmy dev      \t| Jun 3 2003 13,2"}, {"[my dev] file 2003-06-03"}},
    });
    // The generic rule copies the device numbers with their blanks but must reach the same entry,
    // again without a size.
    ExpectEntryCases({.host_type = 6000}, {
        {"generic: character device", "crw-rw-rw-   1 root     sys       13,  2 Jun  3  2003 null",
         {"F\tnull        \t| crw-rw-rw-   1 root     sys       13,  2 Jun  3  2003"}, {"[null] file 2003-06-03"}},
    });
}

// Padding to 12 characters hides trailing blanks: "zxbox" and "zxbox   " look the same in the
// list. The brackets around the name in the parsed entry are what tells them apart.
TEST(UnixRule, BlanksAroundTheNameAreKept) {
    // Blanks count as part of the name when a date was found before it. A tab at the end is
    // dropped together with the blank in front of it, and a name taken as the last word of the
    // line keeps no blanks at all.
    ExpectEntryCases({.host_type = 6010}, {
        {"leading blanks", "-rw-r--r--   1 user     group         512 Mar  3  1995    zxbox",
         {"F\t   zxbox    \t| Mar 3 1995 512"}, {"[   zxbox] file 512 1995-03-03"}},
        {"trailing blanks", "-rw-r--r--   1 user     group         512 Mar  3  1995 zxbox   ",
         {"F\tzxbox       \t| Mar 3 1995 512"}, {"[zxbox   ] file 512 1995-03-03"}},
        {"both, after a numeric date", "-rw-r--r--   1 user     group         512 2005-06-07 21:22  zx box  ",
         {"F\t zx box     \t| 20050607 2122 512"}, {"[ zx box  ] file 512 2005-06-07 21:22"}},
        {"trailing blanks of a directory", "drwxr-xr-x   2 user     group        4096 Mar  3  1995 zxdir  ",
         {"D\tzxdir  "}, {"[zxdir  ] dir"}},
        {"a tab at the end is no part of the name", "-rw-r--r--   1 user     group         512 Mar  3  1995 zxbox \t",
         {"F\tzxbox       \t| Mar 3 1995 512"}, {"[zxbox] file 512 1995-03-03"}},
        {"the last word keeps no blanks", "-rw-r--r-- owner Mar  3 12:30 my notes.txt  ",
         {"F\tnotes.txt   \t|  3 1230 my owner Ma"}, {"[notes.txt] file"}},
    });
}
// clang-format on
