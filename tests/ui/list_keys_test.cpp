#include "ui/list_keys.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "main_window_fixture.h"
#include "platform/gui/codes.h"
#include "ui/command_ids.h"
#include "ui/main_commands.h"

namespace {

using Posted = std::pair<int, int>;

// Keys sent to the main window's controls, and what they posted.
class ListKeysTest : public MainWindowTest {
protected:
    // The command the key posted, if any, and whether the control was
    // spared the key.
    std::optional<Posted> Press(int key, int code, unsigned modifiers, bool* consumed = nullptr) {
        const size_t before = platform_.PostedCommands().size();
        gui::ControlEvent e{gui::ControlEventKind::KeyDown, code, modifiers};
        const bool taken = win().ControlSend(key, e);
        if (consumed) *consumed = taken;
        auto posted = platform_.PostedCommands();
        if (posted.size() == before) return std::nullopt;
        EXPECT_EQ(posted.size(), before + 1);
        return posted.back();
    }
    void Fill(int list_id, std::initializer_list<const char*> items) {
        for (const char* item : items) win().List(list_id)->AddString(item);
    }
};

struct KeyCase {
    const char* name;
    int list;
    int key;
    unsigned modifiers;
    std::optional<Posted> posted;
};

class ListKeyTable : public ListKeysTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(ListKeyTable, PostsTheCommandOfTheKey) {
    const KeyCase& c = GetParam();
    for (int row = 0; row < kControlCount; ++row) win().Enable(ControlKey(row), true);
    if (gui::ListBox* list = win().List(c.list)) {
        Fill(c.list, {"a", "b"});
        list->SetSel(0, true);
    }
    bool consumed = false;
    EXPECT_EQ(Press(c.list, c.key, c.modifiers, &consumed), c.posted);
    EXPECT_EQ(consumed, c.posted.has_value()) << "a key that does nothing here belongs to the control";
}

constexpr Posted Open(int list) { return {list, gui::kDoubleClick}; }
constexpr Posted Click(int id) { return {id, gui::kClicked}; }

INSTANTIATE_TEST_SUITE_P(
    Keys, ListKeyTable,
    testing::Values(
        KeyCase{"EnterInLocalDirectories", kIdLocalDirs, gui::kKeyEnter, 0, Open(kIdLocalDirs)},
        KeyCase{"EnterInLocalFiles", kIdLocalFiles, gui::kKeyEnter, 0, Open(kIdLocalFiles)},
        KeyCase{"EnterInRemoteDirectories", kIdRemoteDirs, gui::kKeyEnter, 0, Open(kIdRemoteDirs)},
        KeyCase{"EnterInRemoteFiles", kIdRemoteFiles, gui::kKeyEnter, 0, Open(kIdRemoteFiles)},
        KeyCase{"DeleteInLocalFiles", kIdLocalFiles, gui::kKeyDelete, 0, Click(kIdLocalDelete)},
        KeyCase{"DeleteInRemoteFiles", kIdRemoteFiles, gui::kKeyDelete, 0, Click(kIdRemoteDelete)},
        KeyCase{"F2InLocalFiles", kIdLocalFiles, gui::kKeyF2, 0, Click(kIdLocalRename)},
        KeyCase{"F2InRemoteFiles", kIdRemoteFiles, gui::kKeyF2, 0, Click(kIdRemoteRename)},
        KeyCase{"BackspaceInLocalDirectories", kIdLocalDirs, gui::kKeyBack, 0, Click(kCmdLocalParentDir)},
        KeyCase{"BackspaceInLocalFiles", kIdLocalFiles, gui::kKeyBack, 0, Click(kCmdLocalParentDir)},
        KeyCase{"BackspaceInRemoteDirectories", kIdRemoteDirs, gui::kKeyBack, 0, Click(kCmdRemoteParentDir)},
        KeyCase{"BackspaceInRemoteFiles", kIdRemoteFiles, gui::kKeyBack, 0, Click(kCmdRemoteParentDir)},
        // A directory list deletes and renames nothing: the file list's
        // selection is not what the user is looking at there.
        KeyCase{"DeleteInLocalDirectories", kIdLocalDirs, gui::kKeyDelete, 0, std::nullopt},
        KeyCase{"F2InRemoteDirectories", kIdRemoteDirs, gui::kKeyF2, 0, std::nullopt},
        KeyCase{"ShiftDeleteInLocalFiles", kIdLocalFiles, gui::kKeyDelete, gui::kModShift, std::nullopt},
        KeyCase{"CtrlEnterInRemoteFiles", kIdRemoteFiles, gui::kKeyEnter, gui::kModCtrl, std::nullopt},
        KeyCase{"AltBackspaceInLocalDirectories", kIdLocalDirs, gui::kKeyBack, gui::kModAlt, std::nullopt},
        // Typing into a field keeps its keys.
        KeyCase{"BackspaceInTheLocalMask", kIdLocalMask, gui::kKeyBack, 0, std::nullopt},
        KeyCase{"DeleteInTheRemotePathBox", kIdRemotePath, gui::kKeyDelete, 0, std::nullopt}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// A key does what a click on its button does: nothing while the button is
// disabled. It is still taken, or F2 would open help instead.
TEST_F(ListKeysTest, AKeyOfADisabledButtonDoesNothing) {
    for (auto [key, button] :
         {std::pair{gui::kKeyDelete, kIdRemoteDelete}, std::pair{gui::kKeyF2, kIdRemoteRename},
          std::pair{gui::kKeyBack, kIdRemoteChgDir}}) {
        SCOPED_TRACE(button);
        win().Enable(button, false);
        bool consumed = false;
        EXPECT_EQ(Press(kIdRemoteFiles, key, 0, &consumed), std::nullopt);
        EXPECT_TRUE(consumed);
    }
}

// Enter opens the entry with the focus, as a double-click opens the entry
// it selects; an empty list has nothing to open.
TEST_F(ListKeysTest, EnterSelectsTheFocusedEntryAlone) {
    EXPECT_EQ(Press(kIdRemoteFiles, gui::kKeyEnter, 0), std::nullopt);

    Fill(kIdLocalFiles, {"a", "b", "c"});
    gui::ListBox* files = win().List(kIdLocalFiles);
    files->SetCaretIndex(1);
    EXPECT_EQ(Press(kIdLocalFiles, gui::kKeyEnter, 0), Open(kIdLocalFiles));
    EXPECT_EQ(files->GetSelItems(), std::vector<int>{1});
    EXPECT_TRUE(win().IsEnabled(kIdLocalView)) << "the buttons follow the new selection";

    // A selection that holds the focused entry stays as it is.
    files->SetSel(2, true);
    files->SetCaretIndex(1);
    EXPECT_EQ(Press(kIdLocalFiles, gui::kKeyEnter, 0), Open(kIdLocalFiles));
    EXPECT_EQ(files->GetSelItems(), (std::vector<int>{1, 2}));
}

TEST_F(ListKeysTest, EnterAndBackspaceWalkTheLocalTree) {
    ASSERT_EQ(mkdir("sub", 0755), 0);
    std::ofstream("sub/inside.txt") << "x";
    OnMainCommand(kIdLocalReList, gui::kClicked);
    gui::ListBox* dirs = win().List(kIdLocalDirs);
    dirs->SetCaretIndex(dirs->FindStringExact("sub"));
    Press(kIdLocalDirs, gui::kKeyEnter, 0);
    platform_.DispatchPosted();
    EXPECT_EQ(win().GetText(kIdLocalPath), dir_ + "/sub");
    EXPECT_EQ(win().List(kIdLocalFiles)->GetText(0), "inside.txt");

    // A running transfer names its files in the local directory: it stays.
    SetWorkerBusy(true);
    Press(kIdLocalFiles, gui::kKeyBack, 0);
    platform_.DispatchPosted();
    EXPECT_EQ(win().GetText(kIdLocalPath), dir_ + "/sub");
    SetWorkerBusy(false);
    Press(kIdLocalFiles, gui::kKeyBack, 0);
    platform_.DispatchPosted();
    EXPECT_EQ(win().GetText(kIdLocalPath), dir_);
}

// A path typed into a path box and Enter: chosen as one picked from the
// box's list.
TEST_F(ListKeysTest, EnterInAPathBoxChoosesTheTypedPath) {
    ASSERT_EQ(mkdir("typed", 0755), 0);
    const gui::ControlEvent enter{gui::ControlEventKind::Char, gui::kKeyEnter};
    win().SetText(kIdLocalPath, dir_ + "/typed");
    EXPECT_TRUE(win().ControlSend(kIdLocalPath, enter));
    EXPECT_EQ(platform_.PostedCommands().back(), Open(kIdLocalPath));
    platform_.DispatchPosted();
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(std::string(cwd), dir_ + "/typed");
    EXPECT_EQ(win().List(kIdLocalPath)->GetCount(), 2) << "the typed path joins the history";

    EXPECT_TRUE(win().ControlSend(kIdRemotePath, enter));
    EXPECT_EQ(platform_.PostedCommands().back(), Open(kIdRemotePath));
}

}  // namespace
