/*
 * Follows messages from LogMessage into the log window and into a saved file. The fixture installs
 * a factory that hands the window code a FakeView, so text meant for display lands in text_. The
 * history goes on collecting while no window is open and fills each newly opened view with
 * shortened lines, whereas a message logged while the window is open reaches the view whole.
 */
#include <fstream>
#include <sstream>

#include "main_window_fixture.h"
#include "platform/gui/codes.h"
#include "ui/main_commands.h"

namespace {

// The factory gives the view away, so it writes through pointers to the fixture's members, which
// stay readable after the view is gone.
struct FakeView : LogWindowView {
    std::string* text;
    int* raised;
    explicit FakeView(std::string* t, int* r) : text(t), raised(r) {}
    void AppendText(std::string_view s) override { text->append(s); }
    void SelectAllText() override {}
    void Show() override {}
    void Raise() override { ++*raised; }
};

class LogWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        SetLogWindowFactory([this](std::string_view caption, gui::Rect outer) {
            caption_ = caption;
            place_ = outer;
            // Emptied at each opening, so text_ holds just what the latest view received.
            text_.clear();
            return std::make_unique<FakeView>(&text_, &raised_);
        });
        ClearMessageHistory();
    }

    std::string text_;
    std::string caption_;
    gui::Rect place_;
    int raised_ = 0;
};

std::string Numbered(int n) { return "message " + std::to_string(n) + " " + std::string(140, 'x'); }

TEST_F(LogWindowTest, OpensWithTheHistoryThenTakesNewMessagesWhole) {
    for (int n = 1; n <= 70; ++n) LogMessage(Numbered(n).c_str());
    OnMainCommand(9047, gui::kClicked);

    std::string expected;
    // Of the 70 messages the last 60 remain, 11 to 70, each 151 characters long and cut to 99.
    for (int n = 11; n <= 70; ++n) expected += Numbered(n).substr(0, 99) + "\r\n";
    EXPECT_EQ(text_, expected);
    EXPECT_EQ(caption_, "Message Log");

    LogMessage(Numbered(71).c_str());
    EXPECT_EQ(text_, expected + Numbered(71) + "\r\n");
}

TEST_F(LogWindowTest, SitsOverTheMainWindowsLeftPartAndIsRaisedWhenOpen) {
    win().MoveWindow(gui::Rect{30, 50, 641, 481});
    OnMainCommand(5557, gui::kClicked);
    EXPECT_EQ(place_, (gui::Rect{30, 90, 641, 240}));
    OnMainCommand(9047, gui::kClicked);
    EXPECT_EQ(raised_, 1);
}

TEST_F(LogWindowTest, ReopenedShowsTheHistoryNotTheFullTexts) {
    ShowLogWindow();
    LogMessage(Numbered(1).c_str());
    StatusWndProc({LogWindowEventKind::Command, kIdLogClose});
    EXPECT_FALSE(LogWindowOpen());
    LogMessage("while closed");
    ShowLogWindow();
    EXPECT_EQ(text_, Numbered(1).substr(0, 99) + "\r\nwhile closed\r\n");
}

class SaveLogTest : public LogWindowTest {
protected:
    void AnswerPrompt(const std::string& path) {
        // Must be called before the save opens its prompt. The path is captured by value because
        // the dialog runs after this function has returned.
        platform_.ScriptDialog("DLG_INPUT", [path](gui::memory::MemoryDialog& d) {
            d.Type(3020, path);
            d.Click(gui::kIdOk);
        });
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(SaveLogTest, WritesTheHistoryOneLineEach) {
    LogMessage("one");
    LogMessage(Numbered(2).c_str());
    AnswerPrompt(dir_ + "/saved.log");
    StatusWndProc({LogWindowEventKind::Command, kIdLogSave});
    // Lines in the file end in \n alone, while the view gets \r\n; Read uses binary mode so that
    // no conversion hides the difference.
    EXPECT_EQ(Read(dir_ + "/saved.log"), "one\n" + Numbered(2).substr(0, 99) + "\n");
}

TEST_F(SaveLogTest, AnEmptyHistoryMakesAnEmptyFile) {
    std::ofstream(dir_ + "/old.log") << "earlier content\n";
    AnswerPrompt(dir_ + "/old.log");
    SaveLog();
    EXPECT_EQ(Read(dir_ + "/old.log"), "");
}

TEST_F(SaveLogTest, CancelWritesNothing) {
    LogMessage("one");
    platform_.ScriptDialog("DLG_INPUT", [](gui::memory::MemoryDialog& d) { d.Click(gui::kIdCancel); });
    SaveLog();
    EXPECT_NE(access((dir_ + "/one").c_str(), F_OK), 0);
}

}  // namespace
