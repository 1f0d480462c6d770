/*
 * Feeds listing texts to the parser and checks what reaches the folder and file list boxes: which
 * rows, in what order, with what text, name and width. Entries are first gathered in a
 * RemoteListing, by ParseListing or by the Add functions through a ListingTarget, and then put
 * into the boxes, which FillRemoteLists does for entries added by hand. Settings are applied to
 * the Session before parsing. g_options and the message history outlive a Session, so tests that
 * depend on them set or clear them first.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/message_log.h"
#include "listing/entry_name.h"
#include "listing/listing_target.h"
#include "listing_fixture.h"

namespace {

// Counts the batches, and measures 'W' wider than any other character, so
// a test can tell the entry with the most characters from the widest one.
class WatchedListBox : public gui::memory::MemoryListBox {
public:
    using MemoryListBox::MemoryListBox;
    void BeginBatch() override {
        ++batches;
        MemoryListBox::BeginBatch();
    }
    int TextWidth(std::string_view text) const override {
        int width = 0;
        // With these widths "WWW" measures 90 and "iiiii" 40, so the text with fewer characters is
        // the wider one.
        for (char c : text) width += c == 'W' ? 30 : 8;
        return width;
    }
    int batches = 0;
};

// Writes the text to a new file and returns its path; the caller removes the file. The path is an
// array because mkstemp writes the final name over the X's. fputs stops at a zero byte, so text
// that contains one can't go through here.
std::string TempListing(const std::string& text) {
    char path[] = "/tmp/tw-listing-XXXXXX";
    int fd = mkstemp(path);
    std::FILE* f = fdopen(fd, "w");
    std::fputs(text.c_str(), f);
    // fdopen took over the descriptor, so this closes it too.
    std::fclose(f);
    return path;
}

}  // namespace

TEST(ParseListing, FillsBothListsInOneBatchEach) {
    Session session;
    ApplyListingSettings(session, {.host_type = 6010, .longdir = false});
    WatchedListBox dirs(true), files(false);
    // Rows from before show that parsing replaces the content of both lists.
    dirs.AddString("stale");
    files.AddString("stale");
    // The "total" line must give no row. The slashes after the folder names, and the blank, tab
    // and blank after aa.txt, must not end up in the names.
    const std::string path = TempListing(
        "total 3\r\n"
        "drwxr-xr-x   2 u g 4096 Mar  3  1995 Zeta/\r\n"
        "-rw-r--r--   1 u g  512 Mar  3  1995 zz.txt\r\n"
        "drwxr-xr-x   2 u g 4096 Mar  3  1995 _b/\r\n"
        "-rw-r--r--   1 u g  512 Mar  3  1995 aa.txt \t \r\n"
        "drwxr-xr-x   2 u g 4096 Mar  3  1995 alpha/\r\n");
    RemoteListing listing;
    EXPECT_TRUE(ParseListing(session, path.c_str(), RemoteLists{&dirs, &files, 4}, listing));
    std::remove(path.c_str());
    // The folders are ordered as if in lower case: '_' (0x5F) comes before 'a' (0x61), and Zeta
    // goes last. Plain byte order would put Zeta before _b, and folding to upper case would put _b
    // last.
    EXPECT_EQ(dirs.Items(), (Items{"..", "_b", "alpha", "Zeta"}));
    EXPECT_EQ(files.Items(), (Items{"zz.txt", "aa.txt"})) << "the file list keeps the listing's order";
    EXPECT_EQ(dirs.batches, 1);
    EXPECT_EQ(files.batches, 1);
    // The entry at an index must belong to the row at the same index, because a selected row is
    // looked up by its number.
    ASSERT_EQ(listing.FileCount(), 2u);
    EXPECT_EQ(listing.File(0).name, "zz.txt");
    EXPECT_EQ(listing.File(1).name, "aa.txt") << "row 1 of the file list";
}

TEST(ParseListing, UnreadableFileLeavesOnlyTheParentAndSaysSo) {
    Session session;
    ApplyListingSettings(session, {.host_type = 6010});
    gui::memory::MemoryListBox dirs(true), files(false);
    dirs.AddString("old");
    files.AddString("old");
    RemoteListing listing;
    // An entry from an earlier listing, to show that the listing is emptied even when the file
    // can't be opened.
    listing.AddFile({.name = "old"});
    EXPECT_FALSE(ParseListing(session, "/nonexistent/tw-listing", RemoteLists{&dirs, &files, 4}, listing));
    EXPECT_EQ(dirs.Items(), Items{".."});
    EXPECT_EQ(files.Items(), Items{});
    EXPECT_EQ(listing.FileCount(), 0u) << "no entry stands for a row the list no longer has";
    // Message indexes start at 0, so the newest one is at the count less one.
    EXPECT_EQ(MessageLine(MessageCount() - 1), "couldn't open /nonexistent/tw-listing for read.");

    ApplyListingSettings(session, {.host_type = 6019});
    EXPECT_FALSE(ParseListing(session, "/nonexistent/tw-listing", RemoteLists{&dirs, &files, 4}, listing));
    // The ".." seen here was left by the call before; this one neither cleared the list nor added
    // a second.
    EXPECT_EQ(dirs.Items(), Items{".."}) << "RSX leaves the directory list alone";
}

TEST(ParseListing, RsxDirectoriesGatherAcrossListings) {
    Session session;
    ApplyListingSettings(session, {.host_type = 6019});
    gui::memory::MemoryListBox dirs(true), files(false);
    // Both calls fill the same two boxes. The second adds its folder to the first one's, in sorted
    // place, but its files replace the earlier ones, so A.TXT is gone.
    ParseText(session, "001002.DIR;1 1.\nA.TXT;1 1.\n", dirs, files);
    ParseText(session, "001001.DIR;1 1.\nB.TXT;1 1.\n", dirs, files);
    EXPECT_EQ(dirs.Items(), (Items{"[001,001]", "[001,002]"}));
    EXPECT_EQ(files.Items(), (Items{"B.TXT;1     \t| 1."}));
}

// A cut line would give a cut name, and the transfer would then ask for
// another file than the one listed.
TEST(ParseListing, LinesAreReadWholeUpTo8KiBAndLongerOnesSkipped) {
    const std::string unix_head = "-rw-r--r--   1 user     group         512 Mar  3  1995 ";
    const std::string long_name = std::string(150, 'n') + "_END.txt";
    // Exactly as long as a line may be. The line end doesn't count, so this text with CR LF behind
    // it is still read, while one more character makes the line too long.
    const std::string most(kListingLineChars, 'a');
    // Host type 6014 takes the whole line as the file's name, so a line that was cut or split
    // shows directly in the items. The first case goes through a UNIX line instead, with longdir
    // off so that the item is the name alone.
    const struct {
        const char* what;
        ListingSettings settings;
        std::string listing;
        Items expected;
        bool skipped;
    } cases[] = {
        {"a long name", {.longdir = false}, unix_head + long_name + "\n", {"F\t" + long_name}, false},
        {"a line past 179 characters is one line",
         {.host_type = 6014},
         std::string(179, 'a') + "tail.txt\n",
         {"F\t" + std::string(179, 'a') + "tail.txt"},
         false},
        {"8 KiB is whole", {.host_type = 6014}, most + "\r\nnext\n", {"F\t" + most, "F\tnext"}, false},
        {"8 KiB without a newline at the end", {.host_type = 6014}, most, {"F\t" + most}, false},
        {"longer is skipped",
         {.host_type = 6014},
         "first\n" + most + "b\n" + "next\n",
         {"F\tfirst", "F\tnext"},
         true},
        {"longer at the end is skipped", {.host_type = 6014}, "first\n" + most + "bb", {"F\tfirst"}, true},
        {"far longer is skipped",
         {.host_type = 6014},
         std::string(200000, 'x') + "\nnext\n",
         {"F\tnext"},
         true},
        {"no newline at the end",
         {.host_type = 6014},
         "no newline at the end",
         {"F\tno newline at the end"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the message of an earlier case could be taken for one from this case.
        ClearMessageHistory();
        EXPECT_EQ(ParseWith(c.settings, c.listing), c.expected);
        const std::string skipped = "listing line longer than 8192 characters skipped";
        // Compared with the flag, so a message that shouldn't be there fails just as a missing one
        // does. The count is tested first because an empty history has no last line.
        EXPECT_EQ(MessageCount() > 0 && MessageLine(MessageCount() - 1) == skipped, c.skipped);
    }
}

TEST(ParseListing, ALongNameComesBackWholeFromItsEntry) {
    Session session;
    const std::string name = std::string(150, 'n') + "_END.txt";
    // With longdir the row carries information beside the 158 characters of the name, without it
    // the name alone. EntryName has to give the same name in both forms.
    for (bool longdir : {true, false}) {
        ApplyListingSettings(session, {.longdir = longdir});
        gui::memory::MemoryListBox dirs(true), files(false);
        ParseText(session, "-rw-r--r--   1 user     group         512 Mar  3  1995 " + name + "\n", dirs,
                  files);
        ASSERT_EQ(files.GetCount(), 1) << longdir;
        EXPECT_EQ(EntryName(&files, 0), name) << longdir;
    }
}

TEST(ParseListing, LinesAcrossTheReadBlocksComeThroughWhole) {
    // Far more than one read block, with lines of every length from 1 to
    // 170 characters, so that lines straddle each block's end.
    std::string text;
    Items expected;
    for (int i = 0; text.size() < 300000; ++i) {
        std::string name(static_cast<size_t>(1 + i % 170), static_cast<char>('a' + i % 26));
        name += std::to_string(i);
        text += name + "\r\n";
        expected.push_back("F\t" + name);
    }
    EXPECT_EQ(ParseWith({.host_type = 6014}, text), expected);
}

TEST(ParseListing, AZeroByteEndsTheLine) {
    // The first-word rule takes information from column 14: none is left
    // after the zero.
    const char raw[] = "A.B\0 hidden text 1234  3-03-95\n";
    // The length is given because a string made from the pointer alone would end at the zero byte.
    // One is taken off for the terminator that the compiler adds to the literal.
    const std::string line(raw, sizeof raw - 1);
    EXPECT_EQ(ParseWith({.host_type = 6001}, line + "next\n"),
              (Items{"F\tA.B         \t| ", "F\tnext        \t| "}));
}

TEST(ParseListing, ColumnsPastAShortLineDoNotShowAnEarlierLongerLine) {
    // The first-word rule takes information from column 14 whatever the
    // length of the line.
    EXPECT_EQ(ParseWith({.host_type = 6001}, "LONGER.TXT    1234  3-03-95 12:30\nA.B\n"),
              (Items{"F\tLONGER.TXT  \t| 1234  3-03-95 12:30", "F\tA.B         \t| "}));
}

TEST(AddRemoteFile, EntryText) {
    Session session;
    ApplyListingSettings(session, {.longdir = true});
    gui::memory::MemoryListBox dirs(true), files(false);
    RemoteListing listing;
    ListingTarget target{session, listing};
    // An empty information text still gives the separator, while a null one gives the bare name. A
    // name that is empty or null adds no entry, which leaves five rows from the seven calls.
    AddRemoteFile(target, "x", "");
    AddRemoteFile(target, "twelve_chars", "i");
    AddRemoteFile(target, "no.info", nullptr);
    AddRemoteFile(target, "", "ignored");
    AddRemoteFile(target, nullptr, "ignored");
    const std::string long_info(300, 'i');
    AddRemoteFile(target, "big", long_info.c_str());
    const std::string long_name(250, 'n');
    AddRemoteFile(target, long_name.c_str(), "info");
    FillRemoteLists(session, listing, RemoteLists{&dirs, &files, 4});
    Items items = files.Items();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0], "x           \t| ");
    EXPECT_EQ(items[1], "twelve_chars\t| i");
    EXPECT_EQ(items[2], "no.info");
    // The name is padded to 12 characters and the separator takes 3, so of the 199 characters in
    // the row 184 are left for information.
    EXPECT_EQ(items[3], "big         \t| " + long_info.substr(0, 199 - 15));
    EXPECT_EQ(items[4], long_name + "\t| ") << "the name whole, the information cut";
    // An entry with information keeps its name beside it; a bare one is
    // its name.
    EXPECT_EQ(files.GetItemName(0), "x");
    EXPECT_EQ(files.GetItemName(4), long_name);
    EXPECT_EQ(files.GetItemName(2), "");

    // Changing the option is enough for the next entries: the information passed in is dropped,
    // and the item name stays empty because the row is the name itself.
    g_options.longdir = false;
    RemoteListing bare;
    ListingTarget bare_target{session, bare};
    AddRemoteFile(bare_target, "plain", "ignored");
    AddRemoteFile(bare_target, long_name.c_str(), "ignored");
    FillRemoteLists(session, bare, RemoteLists{&dirs, &files, 4});
    EXPECT_EQ(files.Items(), (Items{"plain", long_name}));
    EXPECT_EQ(files.GetItemName(0), "");
}

TEST(AddRemoteDirectory, SkipsEmptyAndDotNames) {
    Session session;
    RemoteListing listing;
    ListingTarget target{session, listing};
    // The whole name is compared, not its first character, so "..." and ".hidden" remain ordinary
    // folders.
    for (const char* name : {".", "..", "", "...", ".hidden"}) AddRemoteDirectory(target, name);
    AddRemoteDirectory(target, nullptr);
    Items names;
    for (size_t i = 0; i < listing.DirectoryCount(); ++i) names.emplace_back(listing.Directory(i).name);
    EXPECT_EQ(names, (Items{"...", ".hidden"}));
}

TEST(AddRemoteFile, ExtentFollowsTheEntryWithTheMostCharacters) {
    Session session;
    ApplyListingSettings(session, {.longdir = false});
    WatchedListBox dirs(true), files(false);
    RemoteListing listing;
    ListingTarget target{session, listing};
    // One listing grows through the test and is put into the same box after each addition, so each
    // extent is worked out anew from all entries so far.
    const RemoteLists lists{&dirs, &files, 5};
    AddRemoteFile(target, "WWW", nullptr);
    FillRemoteLists(session, listing, lists);
    // The width of the chosen text plus 60: three 'W' at 30 give 90. Later "iiiii" gives 5 * 8 =
    // 40, and "WWWW", 120 wide, is passed over because it has four characters against five.
    EXPECT_EQ(files.GetHorizontalExtent(), 90 + 60);
    AddRemoteFile(target, "iiiii", nullptr);
    FillRemoteLists(session, listing, lists);
    EXPECT_EQ(files.GetHorizontalExtent(), 40 + 60) << "more characters, though narrower";
    AddRemoteFile(target, "WWWW", nullptr);
    FillRemoteLists(session, listing, lists);
    EXPECT_EQ(files.GetHorizontalExtent(), 40 + 60) << "wider, but fewer characters";
}

// Gives each host type a line its rule can read and compares the resulting item. The numbers 5999
// and 7000 lie outside the range of the rules and read like 6000.
TEST(RuleDispatch, EveryHostTypeReadsByItsRule) {
    struct Case {
        int type;
        std::string line;
        Items expected;
    };
    const std::string unix_file = "-rw-r--r--   1 user     group         512 Mar  3  1995 notes.txt";
    // The same UNIX line has two readings. This one keeps date and size with single blanks between
    // them; the one below keeps the text before the name as it stands.
    const Items unix_squeezed{"F\tnotes.txt   \t| Mar 3 1995 512"};
    const Items unix_whole{"F\tnotes.txt   \t| -rw-r--r--   1 user     group         512 Mar  3  1995"};
    const std::string nt_file = "03-03-95  12:30PM                  512 notes.txt";
    // The separators inside date and time are dropped: "03-03-95" becomes "030395" and "12:30PM"
    // becomes "1230PM".
    const Items pc{"F\tnotes.txt   \t| 030395 1230PM 512"};
    // The size stands at column 14, counted from 0, which is where the first-word rule begins to
    // take information.
    const std::string first_word = "NOTES.TXT     512";
    const Items first{"F\tNOTES.TXT   \t| 512"};
    const std::string vms_file = "NOTES.TXT;2  3/4";
    const Items vms{"F\tNOTES.TXT;2 \t| 3/4"};
    // Rules that go by column get their lines from At, as pairs of a column counted from 0 and the
    // text to stand there. When a rule's columns change, the pairs here have to move with them.
    const std::vector<Case> cases = {
        {6000, unix_file, unix_whole},
        {6001, first_word, first},
        {6002, "   512 03-03-95 12:30 NOTE.TXT trailing", {"F\tNOTE.TXT    \t|  512 030395 1230"}},
        {6003, nt_file, pc},
        {6004, At({{0, "NOTES"}, {9, "TXT"}, {19, "A1"}}), {"F\tNOTES.TXT   \t| A1"}},
        {6005, At({{0, "notes.txt"}, {14, "512"}}), {"F\tnotes.txt   \t| 512"}},
        {6006, first_word, first},
        {6007, "total 12", {"F\t12          \t| total"}},
        {6008, first_word, first},
        {6009, unix_file, unix_squeezed},
        {6010, unix_file, unix_squeezed},
        {6011, vms_file, vms},
        {6012, vms_file, vms},
        {6013, "notes.txt 512", {"F\tnotes.txt"}},
        {6014, "notes txt 512", {"F\tnotes txt 512"}},
        {6015, At({{0, "-rw-r--r--"}, {54, "Read Me"}}), {"F\tRead Me"}},
        {6016, nt_file, pc},
        {6017, "MBR1 *MEM", {"F\tMBR1"}},
        {6018, "ALIAS", {"F\tALIAS"}},
        {6019, "001002.DIR;1", {"D\t[001,002]"}},
        {6020, unix_file, unix_whole},
        {6021, At({{0, "0.0"}, {10, "95/03/03"}, {26, "d-ewrewr"}, {36, "SUB"}}), {"D\tSUB"}},
        {6022, At({{0, "AB"}, {9, "C"}, {14, "512"}}), {"F\tAB.C        \t| 512"}},
        {6023, At({{1, "d"}, {14, "1"}, {20, "CAT"}}), {"D\tCAT"}},
        {6024, "A.B  PO  3390", {"D\tA.B"}},
        {6025, nt_file, pc},
        {6026, At({{0, "DATA"}, {36, "12"}, {41, "x"}}), {"F\tDATA" + std::string(10, ' ')}},
        {6027, "Sources DIRECTORY", {"D\tSources"}},
        {6028,
         At({{0, "  12 95/03/03"}, {43, "REPORT"}}),
         {"F\tREPORT      \t|   12 95/03/03" + std::string(30, ' ') + "REPORT"}},
        {6029, At({{0, "MY FILE"}, {24, "1"}}), {"F\tMY FILE     \t| 1"}},
        {6030, At({{0, "NOTES"}, {11, "101"}}), {"F\tNOTES       \t| 101"}},
        {6031, "Dirs: 1\nm        0  95-03-03 12:30:00 subdir", {"D\tsubdir"}},
        {7000, unix_file, unix_whole},
        {5999, unix_file, unix_whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Just the host type is set, and the default settings show information. A bare item such
        // as "notes.txt" for 6013 therefore means that the rule itself gave none.
        EXPECT_EQ(ParseWith({.host_type = c.type}, c.line + "\n"), c.expected);
    }
}
