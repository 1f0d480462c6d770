/*
 * Checks the listing rules of five less common hosts, each picked by its host type number. Their
 * lines have fixed columns, so At places each field where the rule looks for it, counting from
 * zero, and the expected information shows which columns were cut out. Several rows move the
 * fields out of place on purpose, to show which rules then fall back on words. Headings, summaries
 * and lines that are too short must give an empty list.
 */
#include <gtest/gtest.h>

#include "listing_fixture.h"

// The tables of cases are laid out by hand.
// clang-format off

TEST(Os9Rule, Column26MarksDirectories) {
    // The attribute word is looked for left and right of column 26 too, but one that stands as the
    // name decides nothing. The information does not shift with it and still starts at column 10:
    // in the prog row the date fills columns 4 to 11, so just its last "03" is left.
    ExpectLineCases({.host_type = 6021}, {
        {"directory", At({{0, "0.0"}, {10, "95/03/03 1230"}, {26, "d-ewrewr"}, {36, "1234"}, {41, "SUBDIR"}}),
         {"D\tSUBDIR"}},
        {"file", At({{0, "0.0"}, {10, "95/03/03 1230"}, {26, "--e-rewr"}, {36, "1234"}, {41, "notes"}}),
         {"F\tnotes       \t| 95/03/03 1230   --e-rewr  1234"}},
        {"short line: no information past the name", "0.0 notes", {"F\tnotes       \t| "}},
        {"heading", "                           Directory of .  12:30:00", {}},
        {"owner heading", "Owner    Last modified  Attributes Sector Bytecount Name", {}},
        {"rule line", " -------  -------------  ---------- ------ --------- ----", {}},
        {"directory whose attributes stand left of column 26", "0.0 95/03/03 1230 d-ewrewr 5 160 SUBDIR",
         {"D\tSUBDIR"}},
        {"directory whose attributes stand right of column 26",
         At({{0, "12345.100"}, {12, "95/03/03 1230"}, {28, "d-----wr"}, {38, "1234"}, {45, "ABC"}}), {"D\tABC"}},
        {"file whose attributes stand left of column 26", "0.0 95/03/03 1230 --e-rewr 5 160 prog",
         {"F\tprog        \t| 03 1230 --e-rewr 5 160"}},
        {"name that looks like attributes", "0.0 95/03/03 1230 ----rewr 5 160 d-ewrewr", {"F\td-ewrewr    \t| 03 1230 ----rewr 5 160"}},
    });
}

TEST(GcosRule, MarkedLines) {
    // Column 1 holds the mark: d for a directory, - for a file, and anything else, such as the "a"
    // of Catalog, gives nothing. The information starts at column 14 and the name is the last
    // word.
    ExpectLineCases({.host_type = 6023}, {
        {"directory", At({{1, "d"}, {14, "95/03/03"}, {23, "SUBCAT"}}), {"D\tSUBCAT"}},
        {"file", At({{1, "-"}, {14, "1234 95/03/03"}, {28, "REPORT"}}), {"F\tREPORT      \t| 1234 95/03/03"}},
        {"other kind", At({{1, "l"}, {14, "1"}, {20, "X"}}), {}},
        {"three characters before the name", " d x", {}},
        {"heading", "Catalog of USER", {}},
    });
}

TEST(CdcCyberRule, NameInTheFirst14Columns) {
    // A digit at column 36 or 37 tells an entry from a heading, and the line must be longer than
    // 40 characters. The name is columns 0 to 13 without leading blanks but with trailing ones, so
    // NOTES from column 2 comes out 12 characters long and DATA comes out 14.
    ExpectLineCases({.host_type = 6026}, {
        {"trailing blanks stay", At({{2, "NOTES"}, {15, "IND"}, {25, "RD"}, {36, "12"}, {40, "95/03/03"}}),
         {"F\tNOTES       "}},
        {"one digit is enough", At({{0, "DATA"}, {37, "5"}, {40, "95/03/03"}}), {"F\tDATA" + std::string(10, ' ')}},
        {"no digits at 36 and 37", At({{0, "TITLE"}, {36, "xx"}, {40, "page 1"}}), {}},
        {"40 characters", At({{0, "DATA"}, {36, "12"}, {39, "9"}}), {}},
    });
}

TEST(Cp6Rule, NameAtColumn43) {
    // Ends at column 40, so the two blanks that the expectations add reach column 42, just before
    // the place of the name.
    const std::string head = At({{0, "  12 95/03/03 12:30 ORG=CONSEC"}, {40, "A"}});
    // What stands at column 43 decides where the information ends. A blank there stops it at
    // column 42; a name that starts there is taken into the information as well. The B row has 44
    // characters and is one too short for an entry.
    ExpectLineCases({.host_type = 6028}, {
        {"blank at 43: information ends at 42", At({{0, head.c_str()}, {45, "REPORT"}, {52, "X"}}),
         {"F\tREPORT      \t| " + head + "  "}},
        {"name at 43: information runs to its end", At({{0, head.c_str()}, {43, "LONGNAME"}, {52, "X"}}),
         {"F\tLONGNAME    \t| " + head + "  LONGNAME"}},
        {"summary", At({{0, "3 files listed"}, {45, "XX"}}), {}},
        {"heading", At({{0, "Last modified"}, {45, "XX"}}), {}},
        {"colon at column 2", At({{0, "AB:CD"}, {45, "XX"}}), {}},
        {"44 characters", At({{0, "A"}, {43, "B"}}), {}},
    });
}

TEST(TandemRule, NameInTheFirst10Columns) {
    // The name normally lies in columns 0 to 9 with the information from 11. When the fields are
    // packed closer, or the name runs past its columns, the first word is the name and the text
    // after it the information, so ALONGFILENAME1 is not cut.
    ExpectLineCases({.host_type = 6030}, {
        {"file", At({{0, "NOTES"}, {11, "101   1234 03MAR95 12:30"}}), {"F\tNOTES       \t| 101   1234 03MAR95 12:30"}},
        {"name of 10 characters", At({{0, "ABCDEFGHIJ"}, {11, "101"}}), {"F\tABCDEFGHIJ  \t| 101"}},
        {"heading", "File         Code             EOF  Last Modification", {}},
        {"name with its fields in short columns", "FILE1 101 528 12-Jan-14 14:21:18 255, 0 \"ooo\"",
         {"F\tFILE1       \t| 101 528 12-Jan-14 14:21:18 255, 0 \"ooo\""}},
        {"name longer than 10 characters", "ALONGFILENAME1 101 528 12-Jan-14 14:21:18 255, 0 \"ooo\"",
         {"F\tALONGFILENAME1\t| 101 528 12-Jan-14 14:21:18 255, 0 \"ooo\""}},
        {"name reaching column 11", At({{0, "ABCDEFGHIJK"}, {12, "101"}}), {"F\tABCDEFGHIJK \t| 101"}},
        {"name alone", "NOTES", {"F\tNOTES       \t| "}},
        {"leading blanks are no part of the name", "  NOTES 101", {"F\tNOTES       \t| 101"}},
    });
}
// clang-format on
