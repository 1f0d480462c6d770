/*
 * Runs single listing lines through ExpectLineCases under host types 6011, 6012 and 6019 and
 * compares the entries that come out. An expected entry is a kind letter, D or F, then a tab and
 * the name; a file adds another tab, a bar and the rest of its line. An empty list of entries
 * means that the line must be skipped.
 */
#include <gtest/gtest.h>

#include "listing_fixture.h"

// The tables of cases are laid out by hand.
// clang-format off

namespace {

const std::string kNotesInfo = "5/6        3-MAR-1995 12:30  [USER]  (RWED,RWED,RE,)";

}  // namespace

TEST(VmsRule, VersionsAndDirectories) {
    for (int type : {6011, 6012}) {
        SCOPED_TRACE(type);
        // File names are padded with blanks to 12 characters, so A.B;3 gets seven, while a longer
        // name is followed by its tab at once.
        ExpectLineCases({.host_type = type}, {
            {"directory", "SUB.DIR;1            1/4        3-MAR-1995 12:30  [USER]  (RWE,RWE,RE,E)", {"D\tSUB"}},
            {"file keeps its version", "NOTES.TXT;12         " + kNotesInfo, {"F\tNOTES.TXT;12\t| " + kNotesInfo}},
            {"name alone, its information on the next line", "A_VERY_LONG_FILE_NAME.TEXT;1",
             {"F\tA_VERY_LONG_FILE_NAME.TEXT;1\t| "}},
            {"continuation line", "                     5/6        3-MAR-1995 12:30", {}},
            {"heading", "Directory DISK$USER:[SMITH]", {}},
            {"summary", "Total of 2 files, 7/9 blocks.", {}},
            {"lower-case .dir is a file", "sub.dir;1 1/4", {"F\tsub.dir;1   \t| 1/4"}},
            {"type alone is not a directory", ".DIR;1 1/4", {"F\t.DIR;1      \t| 1/4"}},
            {"version ends at its digits", "A.B;3x 1", {"F\tA.B;3       \t| 1"}},
        });
    }
}

TEST(VmsRule, WorkingDirectoryPrefixIsRemoved) {
    // The prefix goes before the kind is decided and the name padded: NOTES.TXT;3 has 11
    // characters left and gets one blank.
    ExpectLineCases({.host_type = 6011, .cwd = "DISK$USER:[SMITH]"}, {
        {"file", "DISK$USER:[SMITH]NOTES.TXT;3   2/3", {"F\tNOTES.TXT;3 \t| 2/3"}},
        {"directory", "DISK$USER:[SMITH]SUB.DIR;1   1/4", {"D\tSUB"}},
        {"other directory stays whole", "DISK$USER:[JONES]X.TXT;1 1", {"F\tDISK$USER:[JONES]X.TXT;1\t| 1"}},
        {"prefix compared with exact case", "disk$user:[smith]Y.TXT;1 1", {"F\tdisk$user:[smith]Y.TXT;1\t| 1"}},
    });
}

TEST(RsxRule, DirectoriesAreBracketedAndPrefixesStay) {
    // The digits split into two groups of three, so 001002 becomes [001,002], while a lone 1 is
    // right-aligned in the first group and leaves the second blank.
    ExpectLineCases({.host_type = 6019, .cwd = "DR0:"}, {
        {"directory", "001002.DIR;1         1.         03-MAR-95 12:30", {"D\t[001,002]"}},
        {"short directory name", "1.DIR;1 1.", {"D\t[  1,   ]"}},
        {"file keeps the prefix", "DR0:NOTES.TXT;1 2.", {"F\tDR0:NOTES.TXT;1\t| 2."}},
        {"file", "NOTES.TXT;1          2.         03-MAR-95 12:30", {"F\tNOTES.TXT;1 \t| 2.         03-MAR-95 12:30"}},
    });
}
// clang-format on
