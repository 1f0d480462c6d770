/*
 * Checks the two message lines of the main window and the double click that opens the log window.
 * LogMessage updates the lines at once, while ScrollMessageArea moves the view through the history
 * without altering it.
 */
#include "main_window_fixture.h"
#include "ui/control_table.h"
#include "ui/main_commands.h"

namespace {

using MessageAreaTest = MainWindowTest;

TEST_F(MessageAreaTest, ShowsTheNewestLineBelowTheOneBefore) {
    ClearMessageHistory();
    LogMessage("first");
    EXPECT_EQ(win().GetText(kKeyMessageLine1), "");
    EXPECT_EQ(win().GetText(kKeyMessageLine2), "first");
    LogMessage("second");
    EXPECT_EQ(win().GetText(kKeyMessageLine1), "first");
    EXPECT_EQ(win().GetText(kKeyMessageLine2), "second");
}

TEST_F(MessageAreaTest, ScrollsThroughTheHistoryAndStopsAtItsEnds) {
    ClearMessageHistory();
    for (const char* text : {"one", "two", "three"}) LogMessage(text);
    // The view goes from two/three to one/two. The second step up finds nothing older and changes
    // nothing.
    ScrollMessageArea(-1);
    EXPECT_EQ(win().GetText(kKeyMessageLine1), "one");
    EXPECT_EQ(win().GetText(kKeyMessageLine2), "two");
    ScrollMessageArea(-1);
    EXPECT_EQ(win().GetText(kKeyMessageLine2), "two");
    ScrollMessageArea(+1);
    ScrollMessageArea(+1);
    EXPECT_EQ(win().GetText(kKeyMessageLine1), "two");
    EXPECT_EQ(win().GetText(kKeyMessageLine2), "three");
}

TEST_F(MessageAreaTest, ADoubleClickInsideTheFrameOpensTheLogWindow) {
    int opened = 0;
    struct View : LogWindowView {
        void AppendText(std::string_view) override {}
        void SelectAllText() override {}
        void Show() override {}
        void Raise() override {}
    };
    SetLogWindowFactory([&](std::string_view, gui::Rect) {
        ++opened;
        return std::make_unique<View>();
    });
    // Spans x 10 to 610 and y 400 to 440. Points on the border do not count: y 440 is the bottom
    // edge, while (11, 401) lies just inside.
    g_layout.message_area = gui::Rect{10, 400, 600, 40};
    OnMainDoubleClick(10, 420);  // on the frame itself
    OnMainDoubleClick(300, 440);
    EXPECT_EQ(opened, 0);
    OnMainDoubleClick(11, 401);
    EXPECT_EQ(opened, 1);
}

}  // namespace
