/*
 * Checks the listing rules for PC servers and a few others whose lines look alike. ExpectLineCases
 * compares the list items, and ExpectEntryCases adds a second expectation with the parsed name,
 * kind, size and date. The tests fall into two kinds: rules that find the name after its date,
 * time and size, and rules that rely on fixed columns, the first word or an ending slash. Names
 * with blanks matter most in the first kind, where a line of unknown shape falls back on its last
 * word.
 */
#include <gtest/gtest.h>

#include "listing_fixture.h"

// The tables of cases are laid out by hand.
// clang-format off

TEST(PcRule, WindowsNtListing) {
    // The information loses its dashes and colons, and runs of blanks shrink to one, so 03-03-95
    // 12:30PM becomes 030395 1230PM. UNIX-style lines are taken as well, with differences from the
    // UNIX rules: a directory keeps its slash, and "total 12" becomes a file named 12.
    ExpectLineCases({.host_type = 6016}, {
        {"file: date, time and size squeezed", "03-03-95  12:30PM                  512 notes.txt",
         {"F\tnotes.txt   \t| 030395 1230PM 512"}},
        {"directory", "03-03-95  12:30PM       <DIR>          src", {"D\tsrc"}},
        {"UNIX-style directory keeps its slash", "drwxr-xr-x   1 owner    group               0 Mar  3 12:30 docs/",
         {"D\tdocs/"}},
        {"UNIX-style link: its own name", "lrwxrwxrwx   1 owner    group               9 Mar  3 12:30 my lnk -> notes.txt",
         {"F\tmy lnk      \t| lrwxrwxrwx 1 owner group 9 Mar 3 1230"}},
        {"dr- directory", "dr-xr-xr-x   1 owner    group               0 Mar  3 12:30 ro", {"D\tro"}},
        {"UNIX-style total line", "total 12", {"F\t12          \t| total"}},
        {"Dirs: header in any case", "dIRS: 3", {}},
        {"one word: a file without information", "README", {"F\tREADME"}},
        {"blank line", "   ", {}},
    });
    ExpectLineCases({.host_type = 6003, .longdir = false}, {
        {"IBM PC TCP/IP", "notes.txt        512  3-03-95 12:30 x.dat", {"F\tx.dat"}},
    });
    ExpectLineCases({.host_type = 6025}, {
        {"Amiga directory", "----rwed       Dir 03-Mar-95 12:30:00 Devs", {"D\tDevs"}},
    });
}

TEST(PcRule, NameStartsAfterItsFields) {
    // A name with blanks is kept whole when date, time and then a size or <DIR> come before it. If
    // one of them has another form, such as a time with seconds, the last word becomes the name
    // and the words before it go to the information: "Read Me" gives Me. A marker counts in its
    // own field alone, so "Old Dir List.txt" stays a file.
    ExpectLineCases({.host_type = 6016}, {
        {"NT directory with blanks", "09-13-10  13:08       <DIR>          Program Files", {"D\tProgram Files"}},
        {"NT file with blanks", "01-16-19  02:14PM                 1024 Executive Summary.doc",
         {"F\tExecutive Summary.doc\t| 011619 0214PM 1024"}},
        {"four-digit year", "01-16-2019  02:14PM       <DIR>          New folder", {"D\tNew folder"}},
        {"a marker inside the name decides nothing", "01-16-19  02:14PM                 1024 Old Dir List.txt",
         {"F\tOld Dir List.txt\t| 011619 0214PM 1024"}},
        {"leading blanks stay out of the name", "01-16-19  02:14PM                 1024    x y", {"F\tx y         \t| 011619 0214PM 1024 "}},
        {"UNIX-style file with blanks", "-rw-r--r-- 1 owner group 1024 Jan  5 10:00 Executive Summary.doc",
         {"F\tExecutive Summary.doc\t| rwrr 1 owner group 1024 Jan 5 1000"}},
        {"UNIX-style directory with blanks", "drwxr-xr-x 1 owner group    0 Jan  5 10:00 Program Files",
         {"D\tProgram Files"}},
        {"neither size nor <DIR> after the time: the last word", "01-16-19  02:14PM  junk Read Me",
         {"F\tMe          \t| 011619 0214PM junk Read"}},
        {"time with seconds: the last word", "01-16-19  02:14:59                 1024 Read Me",
         {"F\tMe          \t| 011619 021459 1024 Read"}},
    });
    // Here the size and the DIR marker come before the date, so the name starts right after the
    // time. The blanks at both ends of the information shrink to one but are not removed.
    ExpectLineCases({.host_type = 6003}, {
        {"OS/2 directory", "           0           DIR   05-12-97   16:44  PSFONTS", {"D\tPSFONTS"}},
        {"OS/2 file with blanks", "       36611      A          05-13-97   16:44  READ ME.TXT",
         {"F\tREAD ME.TXT \t|  36611 A 051397 1644 "}},
    });
}

TEST(PcRule, YearsOfThreeAndFourDigits) {
    // A year of three digits is added to 1900, so 103 gives 2003, the same entry as the two-digit
    // 03. The information still shows the digits as they came, 0423103. Entries of directories
    // carry neither size nor date.
    ExpectEntryCases({.host_type = 6003}, {
        {"OS/2 three-digit year counts from 1900", "        1234      A          04-23-103   16:44  NEW.TXT",
         {"F\tNEW.TXT     \t|  1234 A 0423103 1644 "}, {"[NEW.TXT] file 1234 2003-04-23 16:44"}},
        {"OS/2 directory, three-digit year", "           0           DIR   12-31-103   23:59  OLD", {"D\tOLD"},
         {"[OLD] dir"}},
        {"OS/2 two-digit year", "        1234      A          04-23-03   16:44  NEW.TXT",
         {"F\tNEW.TXT     \t|  1234 A 042303 1644 "}, {"[NEW.TXT] file 1234 2003-04-23 16:44"}},
    });
    // A year may stand first or last, but not at both ends. 2002-09-2002 is no date, so the line
    // falls back on its last word, and the entry has neither size nor date although 1234 is in the
    // line. The time is turned to 24 hours, 04:44PM to 16:44.
    ExpectEntryCases({.host_type = 6016}, {
        {"NT year first", "2002-09-02  18:48                 1234 Read Me.txt",
         {"F\tRead Me.txt \t| 20020902 1848 1234"}, {"[Read Me.txt] file 1234 2002-09-02 18:48"}},
        {"NT year first, directory", "2002-09-02  18:48       <DIR>          New folder", {"D\tNew folder"},
         {"[New folder] dir"}},
        {"NT three-digit year", "04-23-103  04:44PM                 1234 x y.txt",
         {"F\tx y.txt     \t| 0423103 0444PM 1234"}, {"[x y.txt] file 1234 2003-04-23 16:44"}},
        {"year first with a year last is no date", "2002-09-2002  18:48                 1234 Read Me.txt",
         {"F\tMe.txt      \t| 2002092002 1848 1234 Read"}, {"[Me.txt] file"}},
    });
}

TEST(PcRule, PcTcpCutsAtColumn30) {
    // The line is cut before column 30, and then the last word is the name. NOTE.TXT fills columns
    // 22 to 29 and just fits, while the <DIR> after SUB starts at 30, so that entry is a file.
    ExpectLineCases({.host_type = 6002}, {
        {"name ends at column 29", "   512 03-03-95 12:30 NOTE.TXT rest of the line",
         {"F\tNOTE.TXT    \t|  512 030395 1230"}},
        {"directory marker after column 30 is cut off", "   512 03-03-95 12:30 SUB     <DIR>", {"F\tSUB         \t|  512 030395 1230"}},
    });
}

TEST(FirstWordRule, NameIsTheFirstWord) {
    const ListingSettings settings{.host_type = 6001};
    // The information is read from column 14 wherever the name ends. A name that reaches that far
    // shows its own tail there: O and P stand at columns 14 and 15, which gives "OP" and nothing
    // of the 512.
    ExpectLineCases(settings, {
        {"file, information from column 14", "NOTES.TXT     512  3-03-95 12:30", {"F\tNOTES.TXT   \t| 512  3-03-95 12:30"}},
        {"directory", "SRC           <DIR>  3-03-95 12:30", {"D\tSRC"}},
        {"name reaching column 14", "ABCDEFGHIJKLMNOP 512", {"F\tABCDEFGHIJKLMNOP\t| OP"}},
        {"summary of files", "Files matching: 3", {}},
        {"Files match", "Files match *.*", {}},
        {"Directories match", "Directories match *.*", {}},
        {"leading blank gives no name", " x", {}},
    });
    // The same rule under another host type. The line ends before column 14, so the information is
    // empty but its bar is still there.
    ExpectLineCases({.host_type = 6006}, {{"NCSA", "A.B  9", {"F\tA.B         \t| "}}});
    ExpectLineCases({.host_type = 6008}, {{"Super TCP", "SUB <DIR>", {"D\tSUB"}}});
}

// Both host types tell a directory by the slash at the end of its name and remove it. Files get no
// information even though long listings are on.
TEST(SlashMarkedRules, TrailingSlashMarksADirectory) {
    // The name is the first word, so the slash is looked for at the end of that word and not of
    // the line. A backslash counts as well.
    ExpectLineCases({.host_type = 6013}, {
        {"directory", "src/ 3-03-95", {"D\tsrc"}},
        {"backslash", "win\\ 3-03-95", {"D\twin"}},
        {"file has no information", "notes.txt 512 3-03-95", {"F\tnotes.txt"}},
    });
    // The whole line is the name here, which is what lets blanks stay in it.
    ExpectLineCases({.host_type = 6014}, {
        {"directory with blanks", "My Folder/", {"D\tMy Folder"}},
        {"file with blanks", "Read Me First", {"F\tRead Me First"}},
    });
}

TEST(EightDotThreeRule, FixedColumns) {
    // The base fills columns 0 to 7, the extension starts at 9 and the information at 14, and the
    // dot is put in by the rule. A line needs 14 characters or more and must not start with a
    // blank or a dot, which keeps ".." out of the directories.
    ExpectLineCases({.host_type = 6022}, {
        {"short base and extension", At({{0, "AB"}, {9, "C"}, {14, "512 03-03-95"}}), {"F\tAB.C        \t| 512 03-03-95"}},
        {"full base keeps the blanks after a short extension", At({{0, "ABCDEFGH"}, {9, "C"}, {14, "512"}}),
         {"F\tABCDEFGH.C  \t| 512"}},
        {"full name", At({{0, "ABCDEFGH"}, {9, "TXT"}, {14, "512"}}), {"F\tABCDEFGH.TXT\t| 512"}},
        {"no extension keeps trailing blanks", At({{0, "README"}, {14, "512"}}), {"F\tREADME      \t| 512"}},
        {"directory", At({{0, "SUB"}, {9, "D"}, {14, "<DIR>"}}), {"D\tSUB.D"}},
        {"leading blank", At({{1, "AB"}, {9, "C"}, {14, "512"}}), {}},
        {"leading dot", At({{0, ".."}, {14, "<DIR>"}}), {}},
        {"fewer than 14 characters", At({{0, "AB"}, {9, "C"}}), {}},
    });
}

TEST(TwoColumnRule, TwoEntriesALineRightOneFirst) {
    // The right half repeats the left one 41 columns on: names at 0 and 41, information at 14 and
    // 55. Left information covers columns 14 to 39, which is 26 characters: "100" and 23 blanks,
    // or "1", 23 blanks and "xy", with the z at column 40 lost. The right entry is added first, so
    // the items come in the reverse of reading order.
    ExpectLineCases({.host_type = 6005}, {
        {"two files", At({{0, "a.txt"}, {14, "100"}, {41, "b.txt"}, {55, "200"}}),
         {"F\tb.txt       \t| 200", "F\ta.txt       \t| 100" + std::string(23, ' ')}},
        {"right directory", At({{0, "a.txt"}, {14, "100"}, {41, "sub/"}, {55, "x"}}), {"D\tsub", "F\ta.txt       \t| 100" + std::string(23, ' ')}},
        {"left directory alone", At({{0, "src/"}, {14, "x"}}), {"D\tsrc"}},
        {"left information stops at column 40", At({{0, "a"}, {14, "1"}, {38, "xyz"}, {41, "b"}}),
         {"F\tb           \t| ", "F\ta           \t| 1" + std::string(23, ' ') + "xy"}},
        {"disk size summary", "Disk size 1440 KB, 3 KB free", {}},
        {"name only", "a.txt", {}},
    });
}

TEST(Column54Rule, NameFromColumn54) {
    // The first character gives the kind, d or -, and others such as l give nothing. The name is
    // all text from column 54, blanks included, so a line of 54 characters has no name and is
    // dropped.
    ExpectLineCases({.host_type = 6015}, {
        {"folder", At({{0, "drwxr-xr-x"}, {30, "1024 Mar  3 12:30"}, {54, "Folder One"}}), {"D\tFolder One"}},
        {"file has no information", At({{0, "-rw-r--r--"}, {30, "512 Mar  3 12:30"}, {54, "Read Me"}}), {"F\tRead Me"}},
        {"other kind", At({{0, "lrwxr-xr-x"}, {54, "alias"}}), {}},
        {"54 characters", At({{0, "-rw-r--r--"}, {53, "x"}}), {}},
    });
}
// clang-format on
