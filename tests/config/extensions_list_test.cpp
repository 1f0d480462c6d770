/*
 * Checks how the extension file decides whether a name counts as ASCII, and how the list is loaded
 * from and saved to that file. The path in g_options.ext_path ties the two together: what
 * SaveExtensionList writes there is what IsAsciiExtension goes by next. SetUp only sets the path,
 * so a test that writes no file sees the built-in behaviour.
 */
#include "config/config_fixture.h"

#include <cstdio>

#include "common/ascii_extensions.h"
#include "platform/gui/memory/memory_list_box.h"

namespace {

class ExtensionListTest : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        g_options.ext_path = dir_ + "/TARNWICK.EXT";
    }
};

struct Case {
    const char* name;
    int ascii;
};

TEST_F(ExtensionListTest, NamesEndingInAListedEntryAreAscii) {
    // CR LF line ends, a one-character line (ignored) and a line of twelve
    // characters (read as the pieces "ABCDEFGHI" and "JKL").
    Put("TARNWICK.EXT", ".TXT\r\nx\n.c\nABCDEFGHIJKL\n");
    // Names match by their ending, without regard to case, after anything from a semicolon on is
    // dropped: "FILE.TXT;3" counts as FILE.TXT, while "file;.txt" is just "file". "zjkl" matches
    // through the piece "JKL".
    const Case cases[] = {
        {"readme.txt", 1}, {"README.TXT", 1}, {"FILE.TXT;3", 1},     {".txt", 1},
        {"TXT", 0},        {"notes.text", 0}, {"a.txt", 1},          {"main.C", 1},
        {"x", 0},          {"c", 0},          {"archive.txt.gz", 0}, {"file;.txt", 0},
        {"zjkl", 1},       {"ABCDEFGHIJ", 0}, {"abcdefghi", 1},      {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(IsAsciiExtension(c.name), c.ascii) << c.name;
}

// ".txt" itself gives 0 here, unlike with a listed .TXT entry, where the whole name may be the
// ending.
TEST_F(ExtensionListTest, WithoutTheFileOnlyLongerNamesEndingInTxtAreAscii) {
    const Case cases[] = {
        {"a.txt", 1}, {"README.TXT", 1}, {"FILE.TXT;3", 1}, {".txt", 0}, {"TXT", 0}, {"a.c", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(IsAsciiExtension(c.name), c.ascii) << c.name;
}

TEST_F(ExtensionListTest, LoadAndSaveKeepEntriesOfTwoOrMoreCharacters) {
    gui::memory::MemoryListBox list(true);
    LoadExtensionList(list);
    // Without a file the list still gets one default entry.
    EXPECT_EQ(list.Items(), std::vector<std::string>{".TXT"});

    Put("TARNWICK.EXT", ".TXT\nx\n.htm\r\n\n.c\n");
    // Loading must empty the list first, or this entry would show up in the result.
    list.AddString("stale");
    LoadExtensionList(list);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{".c", ".htm", ".TXT"}));

    list.AddString(".log");
    SaveExtensionList(list);
    EXPECT_EQ(Get("TARNWICK.EXT"), ".c\n.htm\n.log\n.TXT\n");
    EXPECT_EQ(IsAsciiExtension("app.LOG"), 1);
}

TEST_F(ExtensionListTest, SavingCreatesTheFileAndItsFolder) {
    g_options.ext_path = dir_ + "/xdg/tarnwick/TARNWICK.EXT";
    gui::memory::MemoryListBox list(true);
    list.AddString(".md");
    SaveExtensionList(list);
    EXPECT_EQ(Get(g_options.ext_path), ".md\n");

    // A folder that cannot take the file (the installed copy's, say): the
    // list goes to the configuration directory instead.
    std::remove(g_options.ext_path.c_str());
    g_options.ext_path = dir_ + "/no/such/dir/TARNWICK.EXT";
    // A plain file named "no" makes it impossible to create the folders, which forces the
    // fallback.
    Put("no", "a file where a folder should be");
    list.AddString(".rst");
    SaveExtensionList(list);
    // The path itself is changed, so later lookups read the file that was really written.
    EXPECT_EQ(g_options.ext_path, dir_ + "/xdg/tarnwick/TARNWICK.EXT");
    EXPECT_EQ(Get(g_options.ext_path), ".md\n.rst\n");
    EXPECT_EQ(IsAsciiExtension("a.rst"), 1);
}

}  // namespace
