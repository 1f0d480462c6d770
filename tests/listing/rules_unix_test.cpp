#include <gtest/gtest.h>

#include "listing_fixture.h"

// The tables of cases are laid out by hand.
// clang-format off

namespace {

const std::string kDir = "drwxr-xr-x   2 user     group        4096 Mar  3  1995 src/";
const std::string kFile = "-rw-r--r--   1 user     group         512 Mar  3  1995 notes.txt";
const std::string kLink = "lrwxrwxrwx   1 user     group           9 Mar  3 12:30 latest -> notes.txt";
const std::string kDosFile = "03-03-95  12:30PM                  512";
const std::string kBig = "-rw-r--r--   1 user     group    123456789 Mar  3  1995 big.iso";

}  // namespace

TEST(UnixRule, LinesOfALongListing) {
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
        {"other first character", "crw-rw-rw-   1 root     tty    5,   0 Mar  3  1995 tty", {}},
        {"three characters before the name", "-rw x", {}},
        {"short line keeps to its own columns", "-rwx notes", {"F\tnotes       \t| rwx "}},
        {"name alone", "notes", {}},
    });
}

TEST(UnixRule, NameStartsAfterTheDate) {
    ExpectLineCases({.host_type = 6010}, {
        {"file with blanks", "-rw-r--r-- 1 ftp ftp 1024 Jan  5 10:00 Executive Summary.doc",
         {"F\tExecutive Summary.doc\t| Jan 5 1000 ftp 1024"}},
        {"directory with blanks loses its slash",
         "drwxr-xr-x   2 ftp      ftp          4096 Mar  3  2020 Program Files/", {"D\tProgram Files"}},
        {"link with blanks on both sides",
         "lrwxrwxrwx   1 ftp      ftp            14 Mar  3 12:30 My Docs -> /data/My Docs/", {"D\tMy Docs"}},
        {"leading blanks stay out of the name and the columns",
         "-rw-r--r--   1 ftp      ftp             5 Mar  3 12:30   spaced out", {"F\tspaced out  \t| Mar 3 1230 5"}},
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
    ExpectLineCases({.host_type = 6010, .vlink = 0}, {
        {"link with blanks as a file", "lrwxrwxrwx   1 ftp      ftp            14 Mar  3 12:30 My Docs -> /data/My Docs",
         {"F\tMy Docs     \t| Mar 3 1230 14"}},
    });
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
    ExpectLineCases({.host_type = 6009, .longdir = false}, {{"file", kFile, {"F\tnotes.txt"}}});
}

TEST(GenericUnixRule, InformationIsTheWholeLineBeforeTheName) {
    ExpectLineCases({.host_type = 6000}, {
        {"file", kFile, {"F\tnotes.txt   \t| -rw-r--r--   1 user     group         512 Mar  3  1995"}},
        {"directory", kDir, {"D\tsrc"}},
        {"digit first", "512 Mar  3  1995 notes.txt", {"F\tnotes.txt   \t| 512 Mar  3  1995"}},
        {"total line", "total 12", {}},
    });
    ExpectLineCases({.host_type = 6020, .vlink = 0}, {
        {"link as a file keeps its name in the information", kLink,
         {"F\tlatest      \t| lrwxrwxrwx   1 user     group           9 Mar  3 12:30 latest"}},
    });
}

TEST(GenericUnixRule, SiNtMakesEveryOtherLineAFile) {
    ExpectLineCases({.host_type = 6007}, {
        {"total line", "total 12", {"F\t12          \t| total"}},
        {"DOS directory", "03-03-95  12:30PM       <DIR>          src", {"D\tsrc"}},
        {"DOS file", kDosFile + " notes.txt", {"F\tnotes.txt   \t| " + kDosFile}},
        {"UNIX file", kFile, {"F\tnotes.txt   \t| -rw-r--r--   1 user     group         512 Mar  3  1995"}},
        {"link with VLINK 1", kLink, {"D\tlatest"}},
        {"three characters before the name", "abc x", {}},
    });
    ExpectLineCases({.host_type = 6007, .vlink = 2}, {
        {"link is a file under its own name", kLink,
         {"F\tlatest      \t| lrwxrwxrwx   1 user     group           9 Mar  3 12:30 latest"}},
    });
}
// clang-format on
