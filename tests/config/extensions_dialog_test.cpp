/*
 * Plays a user editing the extension list in DLG_EXTENSIONS and checks both the list on screen and
 * the file behind it. Run collects the list's entries after the scripted actions, then leaves
 * through Exit, which saves. A script that has closed the dialog itself skips that step, which is
 * how the test of the close box avoids saving.
 */
#include "config/config_fixture.h"

#include "config/extensions_dialog.h"

namespace {

constexpr int kEntry = 101;
constexpr int kList = 102;
constexpr int kAdd = 103;
constexpr int kDelete = 104;
constexpr int kExit = 1;

class ExtensionsDialogTest : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        g_options.ext_path = dir_ + "/TARNWICK.EXT";
        // The relative name is the same file as ext_path, because the fixture made dir_ the
        // current directory.
        Put("TARNWICK.EXT", ".TXT\n.c\n");
    }
    // Runs the dialog with the user's actions; returns what the list
    // showed before it closed.
    std::vector<std::string> Run(std::function<void(gui::memory::MemoryDialog&)> actions) {
        std::vector<std::string> shown;
        platform_.ScriptDialog("DLG_EXTENSIONS", [&](gui::memory::MemoryDialog& d) {
            actions(d);
            gui::ListBox* list = d.List(kList);
            for (int i = 0; list && i < list->GetCount(); ++i) shown.push_back(list->GetText(i));
            if (!d.Ended()) d.Click(kExit);
        });
        RunExtensionsDialog();
        return shown;
    }
};

struct EditCase {
    const char* typed;
    int button;
    std::vector<std::string> list;
};

TEST_F(ExtensionsDialogTest, AddAndDeleteFollowThePrefixRules) {
    // Lists are expected sorted without regard to case. Add refuses a text that an existing entry
    // begins with, or a single character; Delete removes an entry beginning with the text.
    // ".LONGEREXT" has ten characters, so its last one is lost.
    const EditCase cases[] = {
        {".TX", kAdd, {".c", ".TXT"}},  // an entry begins with it
        {".tx", kAdd, {".c", ".TXT"}},  // without regard to case
        {"h", kAdd, {".c", ".TXT"}},    // too short
        {".html", kAdd, {".c", ".html", ".TXT"}},
        {".LONGEREXT", kAdd, {".c", ".LONGEREX", ".TXT"}},  // the field takes 9
        {".T", kDelete, {".c"}},
        {".t", kDelete, {".c"}},
        {".X", kDelete, {".c", ".TXT"}},
    };
    for (const EditCase& c : cases) {
        // Exit saved the previous case's list, so the file is written afresh.
        Put("TARNWICK.EXT", ".TXT\n.c\n");
        EXPECT_EQ(Run([&](auto& d) {
                      d.Type(kEntry, c.typed);
                      d.Click(c.button);
                  }),
                  c.list)
            << c.typed;
    }
}

TEST_F(ExtensionsDialogTest, ExitSavesAndTheCloseBoxDoesNot) {
    Run([](auto& d) {
        d.Type(kEntry, ".sh");
        d.Click(kAdd);
    });
    EXPECT_EQ(Get("TARNWICK.EXT"), ".c\n.sh\n.TXT\n");

    // The entry is deleted in the list, but without Exit the file must keep .sh from the first
    // run.
    Run([](auto& d) {
        d.Type(kEntry, ".sh");
        d.Click(kDelete);
        d.CloseBox();
    });
    EXPECT_EQ(Get("TARNWICK.EXT"), ".c\n.sh\n.TXT\n");
}

TEST_F(ExtensionsDialogTest, SelectingAnEntryPutsItInTheFieldForDelete) {
    Run([](auto& d) {
        // Position 1 is .TXT because the list is sorted, although the file names it first.
        d.SelectItem(kList, 1);
        EXPECT_EQ(d.GetText(kEntry), ".TXT");
        EXPECT_EQ(d.FocusId(), kDelete);
        d.Click(kDelete);
    });
    EXPECT_EQ(Get("TARNWICK.EXT"), ".c\n");
}

TEST_F(ExtensionsDialogTest, HelpOpensItsTopic) {
    Run([](auto& d) { d.Click(9041); });
    ASSERT_EQ(platform_.HelpCalls().size(), 1u);
    EXPECT_EQ(platform_.HelpCalls()[0].topic, 265);
}

}  // namespace
