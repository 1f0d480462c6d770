#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/help.h"
#include "common/program_options.h"
#include "main_window_fixture.h"
#include "platform/gui/codes.h"
#include "ui/control_table.h"
#include "ui/file_masks.h"
#include "ui/layout.h"
#include "ui/main_controls.h"
#include "ui/main_window.h"
#include "ui/tab_proc.h"

namespace {

constexpr int kLocalDirs = 7, kLocalFiles = 8, kRemoteFiles = 10, kSend = 11, kReceive = 12;
constexpr int kLocalChgDir = 13, kLocalMask = 16, kAuto = 35, kFirstBottom = 36;

MainLayout Computed(int w, int h, gui::BaseUnits units = {8, 16}) {
    MainLayout L;
    ComputeLayout(L, units, w, h);
    return L;
}

TEST(ComputeLayout, WorkedExample) {
    MainLayout L = Computed(640, 480);
    EXPECT_EQ(L.sx, 264);
    EXPECT_EQ(L.sy, 166);
    EXPECT_EQ(L.place[kLocalDirs], (gui::Rect{14, 62, 146, 100}));
    EXPECT_EQ(L.place[kRemoteFiles], (gui::Rect{272, 166, 294, 222}));
    EXPECT_EQ(L.place[kLocalChgDir], (gui::Rect{168, 62, 54, 28}));
    EXPECT_EQ(L.place[kLocalChgDir + 1].y, 90);
    EXPECT_EQ(L.place[kLocalMask].y, 166);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(L.place[kFirstBottom + k], (gui::Rect{1 + 91 * k, 458, 91, 20}));
    EXPECT_STREQ(L.send_label, "=>>");
    EXPECT_STREQ(L.receive_label, "<<=");
    EXPECT_EQ(L.place[kReceive].y, L.place[kLocalChgDir + 4].y);
    EXPECT_EQ(L.place[kSend].y, L.place[kLocalChgDir + 6].y);
}

TEST(ComputeLayout, SmallWindowsReduceTheBaseUnits) {
    struct Case {
        int w, h, u, v;
    } cases[] = {
        {640, 480, 8, 16}, {300, 200, 5, 8}, {480, 400, 8, 16},  // exactly 60u and 25v: no reduction
        {479, 399, 7, 15}, {10, 10, 3, 4},                       // computed as 200 by 100
    };
    for (const Case& c : cases) {
        MainLayout L = Computed(c.w, c.h);
        EXPECT_EQ(L.u, c.u) << c.w << "x" << c.h;
        EXPECT_EQ(L.v, c.v) << c.w << "x" << c.h;
    }
}

TEST(ComputeLayout, SplittersAreHeldInsideTheirBounds) {
    MainLayout L;
    L.sx = 700;  // right of the client area: the local panel collapses
    L.sy = 5;
    ComputeLayout(L, {8, 16}, 640, 480);
    EXPECT_EQ(L.sx, 1);
    EXPECT_EQ(L.sy, 62);  // t + 31v/8
    L.sy = 470;
    ComputeLayout(L, {8, 16}, 640, 480);
    EXPECT_EQ(L.sy, 388);  // t + H - 46v/8
}

TEST(ComputeLayout, ADraggedHorizontalSplitterMovesOnlyTheLists) {
    MainLayout moved;
    moved.sy = 250;
    ComputeLayout(moved, {8, 16}, 640, 480);
    MainLayout normal = Computed(640, 480);
    EXPECT_EQ(moved.place[kLocalFiles].y, 250);
    EXPECT_EQ(moved.place[kLocalDirs].height, 250 - 62 - 4);
    for (int row = kLocalMask; row <= 22; ++row) EXPECT_EQ(moved.place[row], normal.place[row]) << row;
}

TEST(ComputeLayout, ButtonsOnTop) {
    MainLayout L;
    L.bontop = true;
    ComputeLayout(L, {8, 16}, 640, 480);
    EXPECT_EQ(L.t, 24);
    EXPECT_EQ(L.sy, 24 + 166);
    EXPECT_EQ(L.place[kFirstBottom].y, 1);
    EXPECT_EQ(L.place[kLocalDirs].y, 24 + 62);
}

TEST(ComputeLayout, StackedLayout) {
    MainLayout L;
    L.alternate = true;
    ComputeLayout(L, {8, 16}, 640, 480);
    EXPECT_STREQ(L.send_label, "Send");
    EXPECT_STREQ(L.receive_label, "Receive");
    EXPECT_GE(L.place[kAuto].y, 480);
    const int s = (640 - 32) / 11;
    EXPECT_EQ(L.place[kLocalChgDir], (gui::Rect{14, 9 * 16 + 4, s, 20}));
    EXPECT_EQ(L.place[kSend], (gui::Rect{14 + 4 * s, 9 * 16 + 4, s, 20}));
    EXPECT_EQ(L.place[kRemoteFiles], (gui::Rect{182, 198, 640 - 192, 480 - 288}));
    EXPECT_EQ(L.local_caption, (gui::Point{14, 12}));
}

class MainWindowLayoutTest : public MainWindowTest {
protected:
    void Drag(int x1, int y1, int x2, int y2) {
        gui::WindowEvent down{gui::EventKind::LeftDown};
        down.x = x1;
        down.y = y1;
        win().Send(down);
        gui::WindowEvent up{gui::EventKind::LeftUp};
        up.x = x2;
        up.y = y2;
        win().Send(up);
    }
    gui::Cursor CursorAt(int x, int y) {
        win().SetCursor(gui::Cursor::Arrow);
        gui::WindowEvent move{gui::EventKind::MouseMove};
        move.x = x;
        move.y = y;
        win().Send(move);
        gui::WindowEvent query{gui::EventKind::SetCursor};
        query.id = gui::kNoControl;
        win().Send(query);
        return win().CurrentCursor();
    }
    bool Tab(int key, bool shift = false) {
        gui::ControlEvent e{gui::ControlEventKind::Char, gui::kKeyTab, shift ? gui::kModShift : 0u};
        return win().ControlSend(key, e);
    }
};

TEST_F(MainWindowLayoutTest, ControlsSitWhereTheLayoutPutsThem) {
    for (int row = 0; row < kControlCount; ++row)
        EXPECT_EQ(win().ControlRect(ControlKey(row)), g_layout.place[row]) << row;
    EXPECT_EQ(win().GetText(kIdSend), "=>>");
}

// A screen reader tells every control apart, the two panels' alike ones
// too, and the re-made remote file list keeps its name.
TEST_F(MainWindowLayoutTest, EveryControlHasANameOfItsOwn) {
    std::set<std::string> names;
    for (int row = 0; row < kControlCount; ++row) {
        const gui::memory::ControlState s = win().MemoryControls::State(ControlKey(row));
        const std::string name = s.accessible_name.empty() ? s.text : s.accessible_name;
        EXPECT_FALSE(name.empty()) << row;
        EXPECT_TRUE(names.insert(name).second) << "two controls called " << name;
    }
    RecreateRemoteFileList(win());
    EXPECT_EQ(win().MemoryControls::State(kIdRemoteFiles).accessible_name, "Remote files");
}

TEST_F(MainWindowLayoutTest, SplitterDragShowsTheBarAndMovesTheSplitter) {
    gui::WindowEvent down{gui::EventKind::LeftDown};
    down.x = 263;
    down.y = 300;
    win().Send(down);
    EXPECT_TRUE(win().Captured());
    EXPECT_EQ(win().Inverted(), (std::vector<gui::Rect>{{262, 0, 3, 480}}));
    gui::WindowEvent move{gui::EventKind::MouseMove};
    move.x = 300;
    move.y = 300;
    win().Send(move);
    EXPECT_EQ(win().Inverted(), (std::vector<gui::Rect>{{299, 0, 3, 480}}));
    gui::WindowEvent up{gui::EventKind::LeftUp};
    up.x = 300;
    up.y = 300;
    win().Send(up);
    EXPECT_FALSE(win().Captured());
    EXPECT_TRUE(win().Inverted().empty());
    EXPECT_EQ(g_layout.sx, 300);
    EXPECT_EQ(win().ControlRect(kIdRemoteFiles).x, 308);
}

TEST_F(MainWindowLayoutTest, VerticalSplitterReleasedOutsideCollapsesTheLocalPanel) {
    Drag(263, 300, -20, 300);
    EXPECT_EQ(g_layout.sx, 1);
    EXPECT_EQ(win().ControlRect(kIdLocalDirs).width, 0);
    EXPECT_EQ(win().ControlRect(kIdRemoteFiles).x, 9);
}

TEST_F(MainWindowLayoutTest, AWidthChangeResetsSxButKeepsADraggedSy) {
    Drag(263, 300, 300, 300);
    Drag(100, 166, 100, 220);
    ASSERT_EQ(g_layout.sx, 300);
    ASSERT_EQ(g_layout.sy, 220);
    win().Resize(700, 480);
    EXPECT_EQ(g_layout.sx, 264);
    EXPECT_EQ(g_layout.sy, 220);
    win().Resize(700, 500);
    EXPECT_EQ(g_layout.sy, 166);
}

TEST_F(MainWindowLayoutTest, CursorQuery) {
    EXPECT_EQ(CursorAt(263, 300), gui::Cursor::SplitH);
    EXPECT_EQ(CursorAt(100, 168), gui::Cursor::SplitV);
    EXPECT_EQ(CursorAt(100, 300), gui::Cursor::Arrow);
    g_session.busy = 1;
    EXPECT_EQ(CursorAt(100, 300), gui::Cursor::Wait);
    g_session.busy = 0;
    g_options.layout = true;
    Relayout(win());
    EXPECT_EQ(CursorAt(263, 300), gui::Cursor::Arrow);
    EXPECT_EQ(CursorAt(100, 166), gui::Cursor::Arrow);
}

TEST_F(MainWindowLayoutTest, RelayoutAfterALayoutChange) {
    Drag(263, 300, 300, 300);
    g_options.layout = true;
    Relayout(win());
    EXPECT_EQ(win().GetText(kIdSend), "Send");
    EXPECT_EQ(win().GetText(kIdReceive), "Receive");
    EXPECT_GE(win().ControlRect(kIdAuto).y, 480);
    EXPECT_EQ(win().State(), gui::ShowState::Normal);
    EXPECT_EQ(g_layout.sx, 264);
}

// Tab goes through the window in screen order: each panel from its path
// box down, the transfer buttons, the session buttons, and round again.
TEST_F(MainWindowLayoutTest, TabWalksTheTabStopsInScreenOrder) {
    const std::vector<int> panels_then_bottom = {
        kIdLocalPath,    kIdLocalDirs,     kIdLocalFiles, kIdLocalChgDir, kIdLocalMkDir,   kIdLocalRmDir,
        kIdLocalMask,    kIdLocalView,     kIdLocalExec,  kIdLocalRename, kIdLocalDelete,  kIdLocalReList,
        kIdLocalDirInfo, kIdRemotePath,    kIdRemoteDirs, kIdRemoteFiles, kIdRemoteChgDir, kIdRemoteMkDir,
        kIdRemoteRmDir,  kIdRemoteMask,    kIdRemoteView, kIdRemoteExec,  kIdRemoteRename, kIdRemoteDelete,
        kIdRemoteReList, kIdRemoteDirInfo, kIdReceive,    kIdSend,        kIdConnect,      kIdCancelButton,
        kIdShowLog,      kIdInfo,          kIdFixIt,      kIdAbout32Bit,  kIdQuit};
    // The stacked layout has each transfer button in its panel's row.
    std::vector<int> stacked = panels_then_bottom;
    stacked.erase(std::find(stacked.begin(), stacked.end(), kIdReceive));
    stacked.erase(std::find(stacked.begin(), stacked.end(), kIdSend));
    stacked.insert(std::find(stacked.begin(), stacked.end(), kIdLocalMask) + 1, kIdSend);
    stacked.insert(std::find(stacked.begin(), stacked.end(), kIdRemoteMask) + 1, kIdReceive);

    for (int row = 0; row < kControlCount; ++row) win().Enable(ControlKey(row), true);
    for (bool alternate : {false, true}) {
        SCOPED_TRACE(alternate ? "stacked" : "side by side");
        g_layout.alternate = alternate;
        const std::vector<int>& order = alternate ? stacked : panels_then_bottom;
        std::vector<int> walked;
        int at = kIdQuit;
        for (size_t i = 0; i < order.size(); ++i) {
            EXPECT_TRUE(Tab(at));
            at = win().FocusId();
            walked.push_back(at);
        }
        EXPECT_EQ(walked, order);
        Tab(kIdLocalPath, true);
        EXPECT_EQ(win().FocusId(), kIdQuit);
    }
    g_layout.alternate = false;

    // Every control of the table with the tab-stop style is in the walk.
    for (int row = 0; row < kControlCount; ++row) {
        const bool in_walk =
            std::count(panels_then_bottom.begin(), panels_then_bottom.end(), ControlKey(row)) == 1;
        EXPECT_EQ(in_walk, (kControlTable[row].style & gui::kTabStop) != 0) << row;
    }

    win().Enable(kIdLocalChgDir, false);
    win().Enable(kIdLocalMkDir, false);
    Tab(kIdLocalFiles);
    EXPECT_EQ(win().FocusId(), kIdLocalRmDir) << "disabled buttons are passed over";
    Tab(kIdLocalRmDir, true);
    EXPECT_EQ(win().FocusId(), kIdLocalFiles);
    // Not a tab stop: consumed, the focus stays.
    win().SetFocus(kIdAscii);
    EXPECT_TRUE(Tab(kIdAscii));
    EXPECT_EQ(win().FocusId(), kIdAscii);
}

TEST_F(MainWindowLayoutTest, MaskFields) {
    win().SetText(kIdLocalMask, "");
    gui::ControlEvent enter{gui::ControlEventKind::Char, gui::kKeyEnter};
    EXPECT_FALSE(win().ControlSend(kIdLocalMask, enter));
    EXPECT_EQ(g_local_mask, "*.*");
    EXPECT_EQ(win().GetText(kIdLocalMask), "*.*");
    auto posted = platform_.PostedCommands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().first, kCmdLocalMaskEnter);

    win().SetText(kIdLocalMask, "averyverylongmask.txt");
    win().ControlSend(kIdLocalMask, {gui::ControlEventKind::KillFocus});
    EXPECT_EQ(g_local_mask, "averyverylon");
    win().SetText(kIdRemoteMask, "");
    win().ControlSend(kIdRemoteMask, {gui::ControlEventKind::KillFocus});
    EXPECT_EQ(g_remote_mask, "");
    win().SetText(kIdRemoteMask, "*.txt");
    win().ControlSend(kIdRemoteMask, enter);
    EXPECT_EQ(g_remote_mask, "*.txt");
    EXPECT_EQ(platform_.PostedCommands().back().first, kCmdRemoteMaskEnter);
    EXPECT_EQ(win().FocusId(), kIdRemoteMask);
}

TEST_F(MainWindowLayoutTest, HelpKeysAndTheFtpMenu) {
    gui::ControlEvent f1{gui::ControlEventKind::KeyDown, gui::kKeyF1};
    EXPECT_TRUE(win().ControlSend(kIdLocalFiles, f1));
    f1.modifiers = gui::kModCtrl;
    EXPECT_TRUE(win().ControlSend(kIdLocalFiles, f1));
    auto help = platform_.HelpCalls();
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[0].topic, 0);
    EXPECT_EQ(help[1].topic, 220);

    gui::ControlEvent right{gui::ControlEventKind::RightUp, 0, 0, 120, 45};
    EXPECT_TRUE(win().ControlSend(kIdRemoteDirs, right));
    EXPECT_EQ(platform_.PostedCommands().back(), std::make_pair(kCmdFtpMenu, 120 | (45 << 16)));
}

TEST_F(MainWindowLayoutTest, PaintDrawsFramesCaptionsAndRecordsTheMessageArea) {
    gui::memory::PaintRecord side = win().Paint();
    ASSERT_EQ(side.texts.size(), 2u);
    EXPECT_EQ(side.texts[1].x, 272);
    gui::Rect line = win().ControlRect(kKeyMessageLine1);
    EXPECT_EQ(g_layout.message_area.x, line.x - 5);
    EXPECT_EQ(g_layout.message_area.y, line.y - 2);
    g_options.layout = true;
    Relayout(win());
    gui::memory::PaintRecord stacked = win().Paint();
    // Without the two etched panel frames, each two rectangles of four lines.
    EXPECT_EQ(side.lines.size() - stacked.lines.size(), 16u);
}

TEST_F(MainWindowLayoutTest, RecreatedRemoteFileListIsSortedWithSortlbx) {
    EXPECT_FALSE(win().List(kIdRemoteFiles)->IsSorted());
    gui::Rect before = win().ControlRect(kIdRemoteFiles);
    g_options.sortlbx = true;
    RecreateRemoteFileList(win());
    EXPECT_TRUE(win().List(kIdRemoteFiles)->IsSorted());
    EXPECT_EQ(win().ControlRect(kIdRemoteFiles), before);
}

}  // namespace
