/*
 * Checks the main window's geometry at two levels. The ComputeLayout tests run the arithmetic on a
 * bare MainLayout, with no window, and compare the rectangles with literal figures. The
 * MainWindowLayoutTest tests send mouse, key and resize events to the fixture's in-memory window,
 * then read back control rectangles, paint records, focus and posted commands. The window tests
 * share the global g_layout, which holds the current places, and g_options.layout, whose change is
 * followed by a Relayout call before its result is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

// Row numbers into MainLayout::place, in control table order, not control ids. The tests also step
// from them by offset, as in kLocalChgDir + 4, so a row inserted in the table shifts the numbers
// after it.
constexpr int kLocalDirs = 7, kLocalFiles = 8, kRemoteDirs = 9, kRemoteFiles = 10, kSend = 11, kReceive = 12;
constexpr int kLocalChgDir = 13, kLocalMask = 16, kAuto = 35, kFirstBottom = 36;

// Starts from a fresh MainLayout, so neither splitter has been put anywhere and both take their
// default places.
MainLayout Computed(int w, int h, gui::BaseUnits units = {8, 16}) {
    MainLayout L;
    ComputeLayout(L, units, w, h);
    return L;
}

TEST(ComputeLayout, WorkedExample) {
    MainLayout L;
    L.split_x = 264;  // where the splitter stood by default in the narrow window
    ComputeLayout(L, {8, 16}, 640, 480);
    // The local list is sx - 118 wide (264 - 118 = 146); the remote one starts at sx + u = 272 and
    // is 640 - 264 - 82 = 294 wide. The directory list ends 4 above sy (166 - 62 - 4 = 100), and
    // the file list stops 92 above the bottom (480 - 166 - 92 = 222).
    EXPECT_EQ(L.sx, 264);
    EXPECT_EQ(L.sy, 166);
    EXPECT_EQ(L.place[kLocalDirs], (gui::Rect{14, 62, 146, 100}));
    EXPECT_EQ(L.place[kRemoteFiles], (gui::Rect{272, 166, 294, 222}));
    EXPECT_EQ(L.place[kLocalChgDir], (gui::Rect{168, 62, 54, 28}));
    EXPECT_EQ(L.place[kLocalChgDir + 1].y, 90);
    EXPECT_EQ(L.place[kLocalMask].y, 166);
    // Seven buttons of 640 / 7 = 91 pixels, rounded down, stand edge to edge from x = 1; the last
    // ends at 1 + 7 * 91 = 638, inside the client width.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(L.place[kFirstBottom + k], (gui::Rect{1 + 91 * k, 458, 91, 20}));
    EXPECT_STREQ(L.send_label, "=>>");
    EXPECT_STREQ(L.receive_label, "<<=");
    EXPECT_EQ(L.place[kReceive].y, L.place[kLocalChgDir + 4].y);
    EXPECT_EQ(L.place[kSend].y, L.place[kLocalChgDir + 6].y);
}

// One window size and what it must produce. The lists are given as x, y, width and height but the
// frames as two corners, so the frame {6, 12, 300, 392} is 294 wide, not 300.
struct PanelsCase {
    const char* name;
    int w, h;
    gui::Rect local_files, remote_files;
    Box local_frame, remote_frame;
};

class DefaultSplitterTest : public testing::TestWithParam<PanelsCase> {};

// Without a dragged splitter the two panels share the width, whatever it is.
TEST_P(DefaultSplitterTest, BothPanelsShareTheWidth) {
    const PanelsCase& c = GetParam();
    MainLayout L = Computed(c.w, c.h);
    EXPECT_EQ(L.place[kLocalFiles], c.local_files);
    EXPECT_EQ(L.place[kRemoteFiles], c.remote_files);
    EXPECT_EQ(L.local_frame, c.local_frame);
    EXPECT_EQ(L.remote_frame, c.remote_frame);
    // An odd width leaves one pixel over, and the remote panel gets it: at 853 the splitter is at
    // 444, so the local list is 444 - 118 = 326 wide and the remote one 853 - 444 - 82 = 327.
    EXPECT_LE(std::abs(L.place[kLocalFiles].width - L.place[kRemoteFiles].width), 1);
    EXPECT_LE(std::abs((L.local_frame.x2 - L.local_frame.x1) - (L.remote_frame.x2 - L.remote_frame.x1)), 1);
    EXPECT_EQ(L.place[kLocalDirs].width, L.place[kLocalFiles].width);
    EXPECT_EQ(L.place[kRemoteDirs].width, L.place[kRemoteFiles].width);
}

// Each case: the size, the two file lists, then the two panel frames.
const PanelsCase kPanelsCases[] = {
    {"W640", 640, 480, {14, 166, 220, 222}, {346, 166, 220, 222}, {6, 12, 300, 392}, {338, 12, 632, 392}},
    {"W1000", 1000, 700, {14, 166, 400, 442}, {526, 166, 400, 442}, {6, 12, 480, 612}, {518, 12, 992, 612}},
    {"Odd853", 853, 682, {14, 166, 326, 424}, {452, 166, 327, 424}, {6, 12, 406, 594}, {444, 12, 845, 594}},
    {"W1280", 1280, 1005, {14, 166, 540, 747}, {666, 166, 540, 747}, {6, 12, 620, 917}, {658, 12, 1272, 917}},
    // Small enough to reduce the base units to 5 by 8.
    {"Reduced300", 300, 200, {8, 83, 88, 71}, {166, 83, 88, 71}, {3, 6, 136, 156}, {161, 6, 294, 156}},
};

INSTANTIATE_TEST_SUITE_P(Sizes, DefaultSplitterTest, testing::ValuesIn(kPanelsCases),
                         [](const testing::TestParamInfo<PanelsCase>& info) {
                             // gtest builds the test's name from this, so case names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// The horizontal unit is capped at w / 60 and the vertical one at h / 25, each on its own and
// rounded down: 479 by 399 gives 7 and 15. The floor on the size keeps the units above zero: 200 /
// 60 = 3 and 100 / 25 = 4.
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
    L.split_x = 700;  // right of the client area: the local panel collapses
    L.split_y = 5;
    ComputeLayout(L, {8, 16}, 640, 480);
    // A place beyond the right edge is not held at that edge but becomes 1, the same as a release
    // left of the window.
    EXPECT_EQ(L.sx, 1);
    EXPECT_EQ(L.sy, 62);  // t + 31v/8
    L.split_y = 470;
    ComputeLayout(L, {8, 16}, 640, 480);
    // 46 * 16 / 8 = 92, so the bound is 480 - 92 = 388, where the file lists have no height left.
    EXPECT_EQ(L.sy, 388);  // t + H - 46v/8
}

// A splitter put somewhere follows the window the way its default place
// does: the vertical one keeps its share of the width, the horizontal one
// its distance from the top. Each step starts from the same put splitters.
TEST(ComputeLayout, PutSplittersFollowTheWindow) {
    struct Step {
        int w, h, sx, sy;
    } steps[] = {
        {640, 480, 200, 250},  // where they were put
        {960, 480, 300, 250},   {320, 480, 100, 250},
        {1280, 1000, 400, 250}, {640, 300, 200, 231},  // too short: held where the file lists end
        {640, 480, 200, 250},                          // and back where they were put
    };
    MainLayout L;
    L.split_x = 200;
    L.split_y = 250;
    for (const Step& s : steps) {
        // The vertical splitter scales from the width it was put at: 200 * 960 / 640 = 300. At
        // height 300 v drops to 300 / 25 = 12, so sy is held at 300 - 46 * 12 / 8 = 231. L is
        // reused, so a call that wrote that 231 back to split_y would fail the last step.
        ComputeLayout(L, {8, 16}, s.w, s.h);
        EXPECT_EQ(L.sx, s.sx) << s.w << "x" << s.h;
        EXPECT_EQ(L.sy, s.sy) << s.w << "x" << s.h;
        EXPECT_EQ(L.place[kRemoteFiles].x, s.sx + L.u) << s.w << "x" << s.h;
        EXPECT_EQ(L.place[kLocalFiles].y, s.sy) << s.w << "x" << s.h;
    }
    // The width of the first call stays the reference for scaling; later widths must not replace
    // it.
    EXPECT_EQ(L.split_x_width, 640);
}

TEST(ComputeLayout, ACollapsedLocalPanelStaysCollapsed) {
    for (int put : {1, 65516}) {  // at the left edge, or released left of the window
        MainLayout L;
        // 65516 is 65536 - 20, that is, -20 kept in 16 unsigned bits. It reads as a place far to
        // the right, yet must collapse the local panel just as 1 does, at widths below and above
        // the one it was put at.
        L.split_x = put;
        L.split_x_width = 640;
        for (int w : {640, 320, 1500}) {
            ComputeLayout(L, {8, 16}, w, 480);
            EXPECT_LE(L.place[kLocalFiles].width, 0) << put << " at " << w;
            EXPECT_LE(L.place[kRemoteFiles].x, 2 * L.u) << put << " at " << w;
        }
    }
}

TEST(ComputeLayout, ADraggedHorizontalSplitterMovesOnlyTheLists) {
    MainLayout moved;
    moved.split_y = 250;
    ComputeLayout(moved, {8, 16}, 640, 480);
    MainLayout normal = Computed(640, 480);
    EXPECT_EQ(moved.place[kLocalFiles].y, 250);
    EXPECT_EQ(moved.place[kLocalDirs].height, 250 - 62 - 4);
    // The mask field and the rows after it, up to 22, keep their undragged places: the mask field
    // stays at y = 166 although the file list now starts at 250.
    for (int row = kLocalMask; row <= 22; ++row) EXPECT_EQ(moved.place[row], normal.place[row]) << row;
}

TEST(ComputeLayout, ButtonsOnTop) {
    MainLayout L;
    L.bontop = true;
    ComputeLayout(L, {8, 16}, 640, 480);
    // With the button row at the top, t becomes 24 and the panels move down by that much without
    // changing their inner distances: sy is 190 and the directory list starts at 86.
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
    // This layout does not show kAuto, so its place lies at or below the bottom edge of the 480
    // high client area.
    EXPECT_GE(L.place[kAuto].y, 480);
    // The width less 32 is cut into eleven slots of 608 / 11 = 55. Send takes the fifth, so it
    // starts at 14 + 4 * 55 = 234.
    const int s = (640 - 32) / 11;
    EXPECT_EQ(L.place[kLocalChgDir], (gui::Rect{14, 9 * 16 + 4, s, 20}));
    EXPECT_EQ(L.place[kSend], (gui::Rect{14 + 4 * s, 9 * 16 + 4, s, 20}));
    EXPECT_EQ(L.place[kRemoteFiles], (gui::Rect{182, 198, 640 - 192, 480 - 288}));
    EXPECT_EQ(L.local_caption, (gui::Point{14, 12}));
}

// The literal figures in these tests rest on the fixture's starting size, a 640 by 480 client area
// with u = 8, which puts the splitters at x = 338 and y = 166.
class MainWindowLayoutTest : public MainWindowTest {
protected:
    // Sends a press and a release with no move between them, so the drop place comes from the
    // release alone. The first point must lie on a splitter, such as (337, 300) or (100, 166) at
    // the default places, for a drag to begin.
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
        // Resets the cursor first, so that one left by an earlier call cannot pass for the answer
        // to this one.
        win().SetCursor(gui::Cursor::Arrow);
        gui::WindowEvent move{gui::EventKind::MouseMove};
        move.x = x;
        move.y = y;
        win().Send(move);
        // The query is given no coordinates, so the move before it has to supply the position.
        // kNoControl marks the pointer as over the window itself, not over a control.
        gui::WindowEvent query{gui::EventKind::SetCursor};
        query.id = gui::kNoControl;
        win().Send(query);
        return win().CurrentCursor();
    }
    // Sends Tab straight to the named control and returns whether the key was consumed; callers
    // read from FocusId where the focus went.
    bool Tab(int key, bool shift = false) {
        gui::ControlEvent e{gui::ControlEventKind::Char, gui::kKeyTab, shift ? gui::kModShift : 0u};
        return win().ControlSend(key, e);
    }
};

// Ties the two numberings together: ControlKey turns a table row into the control's key, and that
// control must have the rectangle stored at the same row of place.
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
        // The visible text counts as the name where no accessible name is set, so controls with
        // equal texts need separate accessible names to pass.
        const std::string name = s.accessible_name.empty() ? s.text : s.accessible_name;
        EXPECT_FALSE(name.empty()) << row;
        EXPECT_TRUE(names.insert(name).second) << "two controls called " << name;
    }
    RecreateRemoteFileList(win());
    EXPECT_EQ(win().MemoryControls::State(kIdRemoteFiles).accessible_name, "Remote files");
}

TEST_F(MainWindowLayoutTest, SplitterDragShowsTheBarAndMovesTheSplitter) {
    gui::WindowEvent down{gui::EventKind::LeftDown};
    down.x = 337;  // the default place, in the middle
    down.y = 300;
    win().Send(down);
    EXPECT_TRUE(win().Captured());
    // The bar is an inverted strip three pixels wide, centred on the mouse and as high as the
    // client area, hence x = 337 - 1. After the move the list must hold the new strip alone, so
    // the old one has been inverted back.
    EXPECT_EQ(win().Inverted(), (std::vector<gui::Rect>{{336, 0, 3, 480}}));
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
    Drag(337, 300, -20, 300);
    EXPECT_EQ(g_layout.sx, 1);
    EXPECT_EQ(win().ControlRect(kIdLocalDirs).width, 0);
    // sx + u = 1 + 8. The resize below must leave this at 9, so the remote panel keeps the whole
    // width.
    EXPECT_EQ(win().ControlRect(kIdRemoteFiles).x, 9);
    win().Resize(1000, 600);
    EXPECT_EQ(win().ControlRect(kIdLocalDirs).width, 0);
    EXPECT_EQ(win().ControlRect(kIdRemoteFiles).x, 9);
}

// Both panels follow the window: the vertical splitter where the user put it
// keeps its share of the width, the horizontal one its distance from the top.
TEST_F(MainWindowLayoutTest, DraggedSplittersFollowTheWindow) {
    // The first drag leaves the horizontal splitter at 166, where the second one picks it up.
    Drag(337, 300, 300, 300);
    Drag(100, 166, 100, 220);
    struct Step {
        int w, h, sx, local_width, remote_width, file_height;
    } steps[] = {
        {640, 480, 300, 182, 258, 168}, {960, 480, 450, 332, 428, 168}, {960, 800, 450, 332, 428, 488},
        {480, 400, 225, 107, 173, 88},  {640, 480, 300, 182, 258, 168},
    };
    for (const Step& s : steps) {
        // At 960 wide sx is 300 * 960 / 640 = 450, which gives lists of 450 - 118 = 332 and 960 -
        // 450 - 82 = 428. The file lists are h - 220 - 92 high, so 800 gives 488. Coming back to
        // 640 by 480 last shows that the sizes between left no trace.
        win().Resize(s.w, s.h);
        EXPECT_EQ(g_layout.sx, s.sx) << s.w << "x" << s.h;
        EXPECT_EQ(g_layout.sy, 220) << s.w << "x" << s.h;
        EXPECT_EQ(win().ControlRect(kIdLocalFiles).width, s.local_width) << s.w << "x" << s.h;
        EXPECT_EQ(win().ControlRect(kIdRemoteFiles).width, s.remote_width) << s.w << "x" << s.h;
        EXPECT_EQ(win().ControlRect(kIdLocalFiles).height, s.file_height) << s.w << "x" << s.h;
        EXPECT_EQ(win().ControlRect(kIdRemoteFiles).height, s.file_height) << s.w << "x" << s.h;
    }
}

// The window paints once at the end of each pass; that paint must draw the
// frames and captions at their new places.
TEST_F(MainWindowLayoutTest, AResizeRepaintsFramesAndCaptions) {
    for (gui::Size size : {gui::Size{900, 600}, gui::Size{500, 400}}) {
        win().Resize(size.width, size.height);
        gui::memory::PaintRecord painted = win().LastUpdate();
        ASSERT_EQ(painted.texts.size(), 2u) << size.width;
        EXPECT_EQ(painted.texts[0].text, kLocalCaption);
        EXPECT_EQ(painted.texts[1].text, kRemoteCaption);
        EXPECT_EQ(painted.texts[1].x, g_layout.sx + g_layout.u);
        // LastUpdate holds what the resize itself painted, while Paint draws afresh; equal line
        // counts mean the resize left no frame line out.
        EXPECT_EQ(painted.lines.size(), win().Paint().lines.size());
        EXPECT_FALSE(painted.lines.empty());
    }
}

TEST_F(MainWindowLayoutTest, CursorQuery) {
    EXPECT_EQ(CursorAt(337, 300), gui::Cursor::SplitH);
    EXPECT_EQ(CursorAt(100, 168), gui::Cursor::SplitV);
    EXPECT_EQ(CursorAt(100, 300), gui::Cursor::Arrow);
    session_.state.busy = 1;
    EXPECT_EQ(CursorAt(100, 300), gui::Cursor::Wait);
    // Cleared before the layout changes, or the wait cursor could stand in for the arrow expected
    // below.
    session_.state.busy = 0;
    g_options.layout = true;
    Relayout(win());
    // The stacked layout has no splitters to drag, so the places that gave split cursors now give
    // the arrow.
    EXPECT_EQ(CursorAt(337, 300), gui::Cursor::Arrow);
    EXPECT_EQ(CursorAt(100, 166), gui::Cursor::Arrow);
}

TEST_F(MainWindowLayoutTest, RelayoutAfterALayoutChange) {
    Drag(337, 300, 300, 300);
    g_options.layout = true;
    Relayout(win());
    EXPECT_EQ(win().GetText(kIdSend), "Send");
    EXPECT_EQ(win().GetText(kIdReceive), "Receive");
    EXPECT_GE(win().ControlRect(kIdAuto).y, 480);
    EXPECT_EQ(win().State(), gui::ShowState::Normal);
    // The relayout drops the dragged 300 and returns to the default, where both lists are 338 -
    // 118 = 640 - 338 - 82 = 220 wide.
    EXPECT_EQ(g_layout.sx, 338);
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

    // The walk passes over disabled controls, so each one has to be enabled for the full order to
    // show.
    for (int row = 0; row < kControlCount; ++row) win().Enable(ControlKey(row), true);
    for (bool alternate : {false, true}) {
        SCOPED_TRACE(alternate ? "stacked" : "side by side");
        // The flag alone changes here, without a relayout, and the tab order must follow it.
        g_layout.alternate = alternate;
        const std::vector<int>& order = alternate ? stacked : panels_then_bottom;
        std::vector<int> walked;
        // Starting from the last stop makes the first Tab prove the wrap to kIdLocalPath; after as
        // many steps as there are stops the walk is back at kIdQuit.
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
        // One list serves for both layouts, since the stacked order holds the same controls and
        // just moves the two transfer buttons.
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
    // Enter is not consumed, yet it takes over the field's text and posts the command. An empty
    // local mask turns into *.*, whereas an empty remote mask, further down, stays empty.
    EXPECT_FALSE(win().ControlSend(kIdLocalMask, enter));
    EXPECT_EQ(g_local_mask, "*.*");
    EXPECT_EQ(win().GetText(kIdLocalMask), "*.*");
    auto posted = platform_.PostedCommands();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().first, kCmdLocalMaskEnter);

    win().SetText(kIdLocalMask, "averyverylongmask.txt");
    win().ControlSend(kIdLocalMask, {gui::ControlEventKind::KillFocus});
    // Losing the focus takes the text over too, cut to 12 characters.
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
    // The same event goes out again with Ctrl added, so the modifier alone turns topic 0 into
    // topic 220.
    f1.modifiers = gui::kModCtrl;
    EXPECT_TRUE(win().ControlSend(kIdLocalFiles, f1));
    auto help = platform_.HelpCalls();
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[0].topic, 0);
    EXPECT_EQ(help[1].topic, 220);

    gui::ControlEvent right{gui::ControlEventKind::RightUp, 0, 0, 120, 45};
    EXPECT_TRUE(win().ControlSend(kIdRemoteDirs, right));
    // The mouse position travels in one int, x in the low 16 bits and y above them: 120 + 45 *
    // 65536 = 2949240.
    EXPECT_EQ(platform_.PostedCommands().back(), std::make_pair(kCmdFtpMenu, 120 | (45 << 16)));
}

TEST_F(MainWindowLayoutTest, PaintDrawsFramesCaptionsAndRecordsTheMessageArea) {
    gui::memory::PaintRecord side = win().Paint();
    ASSERT_EQ(side.texts.size(), 2u);
    EXPECT_EQ(side.texts[1].x, 346);
    gui::Rect line = win().ControlRect(kKeyMessageLine1);
    // Painting records message_area, so it is read after the Paint call above.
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
    // The option changes while the list already exists, so the sorting must come from the
    // re-creation, which also has to put the new list exactly where the old one was.
    g_options.sortlbx = true;
    RecreateRemoteFileList(win());
    EXPECT_TRUE(win().List(kIdRemoteFiles)->IsSorted());
    EXPECT_EQ(win().ControlRect(kIdRemoteFiles), before);
}

}  // namespace
