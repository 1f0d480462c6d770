/*
 * Checks how lines from IBM hosts' directory listings turn into list entries, with the host type
 * number picking the rule under test. Each table row holds a label, a raw line and the expected
 * items: D or F, a tab and the name, then for many files another tab and "| " with the
 * information. Names are padded to 12 characters before that second tab, and an empty list means
 * that the line gives no entry. Column numbers count from zero. As400Columns takes another path
 * and parses whole listings, because one line's date can settle how later dates are read.
 */
#include <gtest/gtest.h>

#include "listing_fixture.h"

// The tables of cases are laid out by hand.
// clang-format off

TEST(IbmVmRule, NameAndTypeJoined) {
    // The text from column 19 on, kept apart because its row expects it back after the "| " with
    // every run of blanks intact.
    const std::string info = "A1 V         80         10          1  3/03/95 12:30:00 DSK191";
    // Blanks between name and type become one dot. The row that is cut shows the columns:
    // LONGFILETYPE fills columns 9 to 20, so 9 to 17 give LONGFILET, column 18 (the Y) is lost,
    // and the information starts at column 19 with PE. The working directory USER1 is taken off
    // the joined name USER1.EXEC and leaves the dot in .EXEC, whereas a dot that starts the raw
    // line is dropped.
    ExpectLineCases({.host_type = 6004, .cwd = "USER1"}, {
        {"several blanks between name and type", At({{0, "PROFILE"}, {9, "EXEC"}, {19, info.c_str()}}),
         {"F\tPROFILE.EXEC\t| " + info}},
        {"full columns", At({{0, "ABCDEFGH"}, {9, "ABCDEFGHI"}, {19, "A1 F"}}), {"F\tABCDEFGH.ABCDEFGHI\t| A1 F"}},
        {"type running past column 18 is cut", At({{0, "ABCDEFGH"}, {9, "LONGFILETYPE"}, {22, "A1"}}),
         {"F\tABCDEFGH.LONGFILET\t| PE A1"}},
        {"name alone", "NOTES", {"F\tNOTES       \t| "}},
        {"leading dot is dropped", At({{0, ".HIDDEN"}, {9, "FILE"}, {19, "A1"}}), {"F\tHIDDEN.FILE \t| A1"}},
        {"leading control character is dropped", "\x01" "CTL  DATA", {"F\tCTL.DATA    \t| "}},
        {"leading tab", "\tX       EXEC", {}},
        {"prefix removed", At({{0, "USER1"}, {9, "EXEC"}, {19, "A1"}}), {"F\t.EXEC       \t| A1"}},
    });
    // A matching working directory also changes where the name ends. With AB removed, the same
    // ABCDEFGH line runs on to the blank at column 21, so LONGFILETYPE stays whole and the
    // information is A1 without the PE. The prefix needs no boundary after it: ABC loses its AB
    // and becomes C.X.
    ExpectLineCases({.host_type = 6004, .cwd = "AB"}, {
        {"prefixed 18 columns take the name on to its blank",
         At({{0, "ABCDEFGH"}, {9, "LONGFILETYPE"}, {22, "A1"}}), {"F\tCDEFGH.LONGFILETYPE\t| A1"}},
        {"prefixed line without the 18th column", At({{0, "ABC"}, {9, "X"}, {19, "A1"}}), {"F\tC.X         \t| A1"}},
    });
}

// The type word with the asterisk gives both the kind of an entry and the place where its path
// starts, so the widths of the columns before it do not matter. Lines in the UNIX list format hold
// no such word and take their kind from the mode column.
TEST(As400Rule, MembersStreamFilesAndDirectories) {
    // The leftmost type word counts, so a *STMF inside a directory's name stays in the name. The
    // path after the word keeps its blanks. *MEM with nothing after it falls back on the text
    // before it, MBR2 or the glued MBR3, while *FILE and *STMF without a name give no entry. An
    // ending slash goes from a directory unless the path is just "/", which would be left empty.
    ExpectLineCases({.host_type = 6017}, {
        {"member: the path after *MEM, not the owner",
         "CFT                                *MEM       ANTHONY1.FILE/ANTHONY1.MBR", {"F\tANTHONY1.FILE/ANTHONY1.MBR"}},
        {"member in short columns", "CFT  *MEM ANTHONY1.FILE/ANTHONY1.MBR", {"F\tANTHONY1.FILE/ANTHONY1.MBR"}},
        {"member of an anonymous session (no owner)", "          *MEM       MYLIB/QCLSRC.FILE/MBR1.MBR",
         {"F\tMYLIB/QCLSRC.FILE/MBR1.MBR"}},
        {"stream file with blanks", "QPGMR         14 05/06/19 10:19:33 *STMF      notes on build.txt",
         {"F\tnotes on build.txt"}},
        {"directory", "QSYS        8192 04/27/19 11:05:28 *DIR       QOpenSys", {"D\tQOpenSys"}},
        {"physical file is a file", "QPGMR           1234 03/03/95 12:30:00 *FILE      MYLIB/QCLSRC.FILE",
         {"F\tMYLIB/QCLSRC.FILE"}},
        {"save file is a file", "QPGMR         135168 22.06.00 14:20:18 *FILE      SAVF.SAVF", {"F\tSAVF.SAVF"}},
        {"file without a name", "QPGMR         135168 22.06.00 14:20:18 *FILE", {}},
        {"directory: its ending slash goes", "QSYS           12288 01/22/00 00:22:02 *DIR       QOpenSys/",
         {"D\tQOpenSys"}},
        {"directory with blanks and its slash", "QSYS  8192 04/27/19 11:05:28 *DIR       Shared Stuff/",
         {"D\tShared Stuff"}},
        {"root directory keeps its one slash", "QSYS           77824 02/23/00 15:09:55 *DIR       /", {"D\t/"}},
        {"member by its library path",
         "QSYS                                          *MEM       QSYS.LIB/QGPL.LIB/QCLSRC.FILE/FOO.MBR",
         {"F\tQSYS.LIB/QGPL.LIB/QCLSRC.FILE/FOO.MBR"}},
        {"stream file by its absolute path", "JOHN           12345 10/05/03 12:00:00 *STMF      /home/john/report.txt",
         {"F\t/home/john/report.txt"}},
        {"the first type word decides: a directory with *STMF in its name",
         "QSYS        8192 04/27/19 11:05:28 *DIR       a *STMF b", {"D\ta *STMF b"}},
        {"type word glued to the member before it", "QPGMR   1234 MBR3*MEM", {"F\tMBR3"}},
        {"type word inside a name", "QPGMR  14 05/06/19 10:19:33 *STMF      a *DIR b", {"F\ta *DIR b"}},
        {"stream file without a name", "QPGMR         14 05/06/19 10:19:33 *STMF", {}},
        {"no path after *MEM: the word before it", "QPGMR   1234 MBR2 *MEM", {"F\tMBR2"}},
        {"*MEM first", "*MEM", {}},
        {"UNIX list format: directory", "drwxrwsrwx   3 QSYS     0           8192 Apr 27 11:05 Shared Stuff",
         {"D\tShared Stuff"}},
        {"UNIX list format: file", "-rwxrwxrwx   1 QPGMR    0             14 May  6 10:19 notes on build.txt",
         {"F\tnotes on build.txt\t| May 6 1019 14"}},
    });
}

// The file list's columns after one listing: an IBM i job writes every
// date of a listing in one format, which only some dates tell.
Items As400Columns(const std::string& text) {
    // Each call has its own session, so nothing that one listing leaves behind can reach the next
    // case.
    Session session;
    ApplyListingSettings(session, {.host_type = 6017});
    // The parser fills both boxes, but the listings of this test hold stream files alone, so
    // reading back the second box is enough.
    gui::memory::MemoryListBox dirs(true), files(false);
    // The text goes in as one listing, since a date on one line has to be able to settle the order
    // for the lines after it.
    ParseText(session, text, dirs, files);
    Items shown;
    // The shown text has name, size and date parted by tabs. A date that cannot be read leaves its
    // column empty but keeps the tab before it, as in "a\t14\t".
    for (int i = 0; i < files.GetCount(); ++i) shown.push_back(files.GetShownText(i));
    return shown;
}

// A number above 12 cannot be a month, and that tells the order: 23/02/99 must be day first, so
// the 05/06/19 after it becomes 2019-06-05 instead of the 2019-05-06 it gives alone. Until a line
// tells, the separator decides, with slashes for month first and dots for day first. A told order
// still yields to a date that it cannot fit: 02/23/99 comes out as 1999-02-23 even after a
// day-first line.
TEST(As400Rule, OneDateOrderForTheWholeListing) {
    // Size and time are the same in every line, so the results differ by date and name alone. The
    // newline at the end lets a case join several lines with a plus.
    auto line = [](const char* date, const char* name) {
        return std::string("QPGMR  14 ") + date + " 10:19:33 *STMF      " + name + "\n";
    };
    const struct {
        const char* what;
        std::string listing;
        // One item for each line, in the order of the listing. Lines before the telling one are
        // not covered, as the cases put the telling date first.
        Items expected;
    } cases[] = {
        {"slashes put the month first until told", line("05/06/19", "a"), {"a\t14\t2019-05-06 10:19"}},
        {"dots put the day first until told", line("05.06.19", "a"), {"a\t14\t2019-06-05 10:19"}},
        {"a day past 12 tells the day first to the lines after it", line("23/02/99", "a") + line("05/06/19", "b"),
         {"a\t14\t1999-02-23 10:19", "b\t14\t2019-06-05 10:19"}},
        {"a day past 12 in second place tells the month first", line("02/23/99", "a") + line("05/06/19", "b"),
         {"a\t14\t1999-02-23 10:19", "b\t14\t2019-05-06 10:19"}},
        {"a date of dots told the month first", line("06.22.00", "a") + line("05.06.19", "b"),
         {"a\t14\t2000-06-22 10:19", "b\t14\t2019-05-06 10:19"}},
        {"a date of no day tells nothing", line("45/01/02", "a") + line("05/06/19", "b"),
         {"a\t14\t", "b\t14\t2019-05-06 10:19"}},
        {"a told order gives way to a date it cannot read",
         line("23/02/99", "a") + line("05/06/19", "b") + line("02/23/99", "c"),
         {"a\t14\t1999-02-23 10:19", "b\t14\t2019-06-05 10:19", "c\t14\t1999-02-23 10:19"}},
    };
    for (const auto& c : cases) {
        // All rows share one expectation, so the label is what tells a failed row from the others.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(As400Columns(c.listing), c.expected);
    }
}

// Column 9 splits the lines: a blank there means that the name is the first word, otherwise the
// name is looked for at column 54. Very short lines are names themselves, up to the nine
// characters of NINECHARS; the ten of TENCHARSXY give nothing.
TEST(MvsRule, DataSetsFromColumn54) {
    // Builds a full line in which the organisation at column 50 and the name at column 54 vary, so
    // that PO and PS rows differ in nothing else that decides the kind.
    auto data_set = [](const char* dsorg, const char* name) {
        return At({{0, "VOL001"}, {7, "3390"}, {14, "1995/03/03"}, {27, "1"}, {31, "15"}, {35, "FB"}, {40, "80"},
                   {44, "27920"}, {50, dsorg}, {54, name}});
    };
    // Kept in a variable because the expected information is cut from the line itself.
    const std::string ps = data_set("PS", "DATA.SET");
    // The name starts at column 54 and the information takes columns 0 to 52, so substr(0, 53)
    // leaves out the separating blank at 53. In the USER.DATA row the first word is the name and
    // all the rest is information: the date ends at column 19, and 34 blanks lead up to IGNORED at
    // column 54. Lrecl drops the heading, but does not drop a line that has a blank at column 9.
    ExpectLineCases({.host_type = 6018}, {
        {"partitioned data set is a directory", data_set("PO", "SOURCE.CNTL"), {"D\tSOURCE.CNTL"}},
        {"sequential data set", ps, {"F\tDATA.SET    \t| " + ps.substr(0, 53)}},
        {"blank at column 9 and a digit after it", At({{0, "USER.DATA"}, {10, "1995/03/03"}, {54, "IGNORED"}}),
         {"F\tUSER.DATA   \t| 1995/03/03" + std::string(34, ' ') + "IGNORED"}},
        {"Migrated line gives the data set name", At({{0, "Migrated"}, {54, "OLD.DATA"}}),
         {"F\tOLD.DATA    \t| Migrated"}},
        {"Migrated line with tabs", "Migrated\t\t\t\tHLQ.OLD.DATA", {"F\tHLQ.OLD.DATA\t| Migrated"}},
        {"Migrated alone is a file named Migrated", "Migrated", {"F\tMigrated"}},
        {"heading with Lrecl", "Volume Unit    Referred Ext Used Recfm Lrecl BlkSz Dsorg Dsname", {}},
        {"Lrecl with a blank at column 9", At({{0, "ABCDEFGH"}, {10, "Lrecl"}, {54, "X.Y"}}), {"F\tABCDEFGH"}},
        {"VSAM cluster", At({{0, "VOL002"}, {7, "3390"}, {20, "VSAM"}, {54, "CLUSTER.DATA"}}),
         {"F\tCLUSTER.DATA\t| VOL002 3390         VSAM"}},
        {"not direct access (a tape)", At({{0, "VOL003"}, {7, "Not Direct Access Device"}, {54, "TAPE.DATA"}}),
         {"F\tTAPE.DATA   \t| VOL003 Not Direct Access Device"}},
        {"not direct access in short columns", "ARCIVE Not Direct Access Device KJ.IOP998.ERROR.PL",
         {"F\tKJ.IOP998.ERROR.PL\t| ARCIVE Not Direct Access Device"}},
        {"short name", "ALIAS", {"F\tALIAS"}},
        {"nine characters", "NINECHARS", {"F\tNINECHARS"}},
        {"ten characters", "TENCHARSXY", {}},
        {"leading blank", At({{1, "X"}, {54, "Y"}}), {}},
    });
}

// In this layout the organisation stands at column 52 and the name at 56, two columns further
// right than in the older one. A fixed cut at 54 would start the name with blanks and split the
// line in the wrong place, so a known organisation word has to lead to the name.
TEST(MvsRule, ZosLayouts) {
    // FIFO.DEMO starts at column 56, so its information is the first 55 characters, again without
    // the one blank before the name.
    const std::string ps = "CPDLB4 3390   2008/10/31  1    1  VB     256  6233  PS  FIFO.DEMO";
    // XY is no known organisation, so the fixed cut applies: the information ends at column 52
    // with just the X, and the name is what follows from column 54 once its blanks are skipped.
    const std::string odd = "CPDLB4 3390   2008/10/31  1    1  VB     256  6233  XY  ODD.DATA";
    // Besides data sets, the same host type lists UNIX directories and the members of a
    // partitioned data set. Members and load modules are told by the fields after the name, which
    // is why an eight-character name with a single blank after it must work too. Their headings
    // must be dropped with or without a leading blank, since "Name" would otherwise pass for a
    // member.
    ExpectLineCases({.host_type = 6018}, {
        {"sequential data set past column 54", ps, {"F\tFIFO.DEMO   \t| " + ps.substr(0, 55)}},
        {"partitioned data set past column 54", "CPDLB1 3390   2008/11/11  1    2  FB      80  3120  PO  ISPF.ISPPROF",
         {"D\tISPF.ISPPROF"}},
        {"PDSE", "CPDLB1 3390   2008/11/11  1    2  FB      80 27920  PO-E  USER.PDSE.CNTL", {"D\tUSER.PDSE.CNTL"}},
        {"unknown organisation: from column 54, without leading blanks", odd,
         {"F\tODD.DATA    \t| " + odd.substr(0, 53)}},
        {"z/OS UNIX total line", "total 48", {}},
        {"z/OS UNIX directory", "drwxr-xr-x   2 USER1    SYS1        8192 Jun 28  2013 downloads", {"D\tdownloads"}},
        {"z/OS UNIX file with blanks", "-rw-r--r--   1 USER1    SYS1        1024 Jun 28 10:01 notes on z.txt",
         {"F\tnotes on z.txt\t| Jun 28 1001 1024"}},
        {"member with statistics", "ADDR      01.01 2002/08/19 2002/08/19 16:05     5     5     0 SMITH",
         {"F\tADDR        \t| 01.01 2002/08/19 2002/08/19 16:05     5     5     0 SMITH"}},
        {"member heading", " Name     VV.MM   Created       Changed      Size  Init   Mod   Id", {}},
        {"member heading from the first column", "Name     VV.MM   Created       Changed      Size  Init   Mod   Id", {}},
        {"member with statistics in a short line", "PROFILE   01.01 2002/01/21 2002/01/21 10:34    10    10     0 IBM",
         {"F\tPROFILE     \t| 01.01 2002/01/21 2002/01/21 10:34    10    10     0 IBM"}},
        {"member of eight characters, one blank after it",
         "ABCDEFGH 01.02 2002/01/21 2003/02/28 09:15:02  120   100     3 IBMUSER",
         {"F\tABCDEFGH    \t| 01.02 2002/01/21 2003/02/28 09:15:02  120   100     3 IBMUSER"}},
        {"load module", "IEFBR14   000008   000008  00                 FO              RN RU            31    ANY",
         {"F\tIEFBR14     \t| 000008   000008  00                 FO              RN RU            31    ANY"}},
        {"load module alias", "IEFBR14A  000008   000008  00 IEFBR14         FO              RN RU            31    ANY",
         {"F\tIEFBR14A    \t| 000008   000008  00 IEFBR14         FO              RN RU            31    ANY"}},
        {"load module heading",
         " Name      Size     TTR   Alias-of AC --------- Attributes --------- Amode Rmode", {}},
        {"load module heading from the first column",
         "Name      Size     TTR   Alias-of AC --------- Attributes --------- Amode Rmode", {}},
    });
    // Without long listings the item is the bare name. ADDR must lose the blanks up to its next
    // field here, because no padding hides them in this form.
    ExpectLineCases({.host_type = 6018, .longdir = false}, {
        {"member name without the blanks of its cut",
         "ADDR      01.01 2002/08/19 2002/08/19 16:05     5     5     0 SMITH", {"F\tADDR"}},
        {"short member line", "NOSTATS", {"F\tNOSTATS"}},
    });
}

// The prefix to remove is the user ID together with its dot. USER1X.DATA therefore stays whole,
// although it begins with the same five letters.
TEST(MvsKnetRule, UserIdPrefixIsRemoved) {
    // Case is ignored in the comparison, but the rest of the name keeps its own, so user1.x gives
    // x. One separator after the name is dropped, blank or tab; the second blank of the user1.x
    // row stays and shows as two blanks after the bar.
    ExpectLineCases({.host_type = 6024, .uid = "USER1"}, {
        {"partitioned data set", "USER1.SOURCE.CNTL  PO  3390", {"D\tSOURCE.CNTL"}},
        {"prefix compared without case", "user1.x  PS 3390", {"F\tx           \t|  PS 3390"}},
        {"other owner", "OTHER.DATA PS 3390", {"F\tOTHER.DATA  \t| PS 3390"}},
        {"no dot after the user ID", "USER1X.DATA PS", {"F\tUSER1X.DATA \t| PS"}},
        {"tab ends the name", "USER1.T\tPS", {"F\tT           \t| PS"}},
        {"name alone", "USER1.A", {"F\tA           \t| "}},
    });
    // With no user ID the prefix shrinks to the dot alone. That is why .PROFILE loses its first
    // character, while A.B, with its dot further in, is unchanged.
    ExpectLineCases({.host_type = 6024}, {
        {"empty user ID: a leading dot goes", ".PROFILE PS", {"F\tPROFILE     \t| PS"}},
        {"empty user ID: other names stay", "A.B PS", {"F\tA.B         \t| PS"}},
    });
}

TEST(R1000Rule, FirstWordAndItsKind) {
    // The second word decides: DIRECTORY and WORLD give directories, SESSION gives nothing, and
    // any other word, or none, makes a file whose information is the rest of the line.
    ExpectLineCases({.host_type = 6027}, {
        {"directory", "Sources   DIRECTORY  3-MAR-95", {"D\tSources"}},
        {"world", "Project   WORLD", {"D\tProject"}},
        {"session lines are ignored", "S_1   SESSION", {}},
        {"file", "Notes     Ada     1234", {"F\tNotes       \t| Ada     1234"}},
        {"name alone", "Notes", {"F\tNotes       \t| "}},
    });
}

TEST(SpartacusRule, NameInTheFirst23Columns) {
    // Columns 0 to 22 hold the name, blanks inside it included, and the information starts at 24.
    // In the row with the whole alphabet A to W fill the name, the X at column 23 is lost, and YZ
    // opens the information. A name of one character gives no entry.
    ExpectLineCases({.host_type = 6029}, {
        {"name with blanks", At({{0, "MY FILE NAME"}, {24, "  1234 95/03/03"}}), {"F\tMY FILE NAME\t| 1234 95/03/03"}},
        {"leading blanks skipped", At({{3, "AB"}, {24, "1"}}), {"F\tAB          \t| 1"}},
        {"name cut at column 23", At({{0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, {27, "9"}}),
         {"F\tABCDEFGHIJKLMNOPQRSTUVW\t| YZ 9"}},
        {"one character", At({{0, "A"}, {24, "1"}}), {}},
    });
}
// clang-format on
