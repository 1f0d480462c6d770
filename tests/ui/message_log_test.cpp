/*
 * Tests the message log without a window: recording outlets stand in for the message area and the
 * log window. A logged line goes into a bounded history, to the area as an upper and lower pair,
 * and to the log window as text. The outlets are global pointers to members of the fixture, so
 * TearDown detaches them before those members are destroyed.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "common/message_log.h"
#include "common/shown_text.h"

namespace {

struct RecordingArea : MessageAreaOutlet {
    std::vector<std::pair<std::string, std::string>> shown;
    void ShowMessageLines(std::string_view upper, std::string_view lower) override {
        shown.emplace_back(upper, lower);
    }
};

struct RecordingLogWindow : LogWindowOutlet {
    // Batches may arrive from several threads, as in TwoThreadsLoggingKeepEveryLineWhole, so
    // appending is locked.
    std::mutex mutex;
    std::vector<std::string> texts;
    void AppendMessages(const std::vector<std::string>& batch) override {
        std::lock_guard lock(mutex);
        texts.insert(texts.end(), batch.begin(), batch.end());
    }
};

class MessageLogTest : public testing::Test {
protected:
    void SetUp() override {
        ClearMessageHistory();
        SetDebugMessages(false);
        SetMessageAreaOutlet(&area);
        SetLogWindowOutlet(&window);
    }
    void TearDown() override {
        SetMessageAreaOutlet(nullptr);
        SetLogWindowOutlet(nullptr);
        SetDebugMessages(false);
    }
    RecordingArea area;
    RecordingLogWindow window;
};

TEST_F(MessageLogTest, FirstMessageShowsInLowerLineSecondMovesItUp) {
    LogMessage("220 ready");
    ASSERT_EQ(area.shown.size(), 1u);
    EXPECT_EQ(area.shown[0], (std::pair<std::string, std::string>{"", "220 ready"}));
    LogMessage("USER anonymous");
    EXPECT_EQ(area.shown[1], (std::pair<std::string, std::string>{"220 ready", "USER anonymous"}));
    // The view position is the index of the lower line: 1 with two messages.
    EXPECT_EQ(MessageViewPosition(), 1);
}

TEST_F(MessageLogTest, SixtyFirstMessageDropsTheOldestAndScrollingStopsAtTheTwoOldest) {
    // Logs message 0 to message 60. The history holds 60 lines, so message 0 falls out and message
    // 1 moves to index 0.
    for (int i = 0; i < 61; ++i) LogFormat("message %d", i);
    EXPECT_EQ(MessageCount(), 60);
    EXPECT_EQ(MessageLine(0), "message 1");
    EXPECT_EQ(MessageLine(59), "message 60");
    EXPECT_EQ(MessageViewPosition(), 59);

    size_t shown = area.shown.size();
    for (int i = 0; i < 70; ++i) ScrollMessageArea(-1);
    EXPECT_EQ(MessageViewPosition(), 1);
    // Going from position 59 to 1 takes 58 steps; the other 12 of the 70 calls change nothing and
    // do not repaint.
    EXPECT_EQ(area.shown.size(), shown + 58) << "only moves that change the view repaint";
    EXPECT_EQ(area.shown.back(), (std::pair<std::string, std::string>{"message 1", "message 2"}));

    for (int i = 0; i < 70; ++i) ScrollMessageArea(+1);
    EXPECT_EQ(MessageViewPosition(), 59);
    EXPECT_EQ(area.shown.back(), (std::pair<std::string, std::string>{"message 59", "message 60"}));
}

TEST_F(MessageLogTest, DebugLinesGoNowhereWhileTheSwitchIsOff) {
    LogFormat("[%u] Socket closed.", 7u);
    EXPECT_EQ(MessageCount(), 0);
    EXPECT_TRUE(area.shown.empty());
    EXPECT_TRUE(window.texts.empty());

    SetDebugMessages(true);
    // The same call as above, so the switch alone accounts for the difference.
    LogFormat("[%u] Socket closed.", 7u);
    EXPECT_EQ(MessageLine(0), "[7] Socket closed.");
    EXPECT_EQ(area.shown.size(), 1u);
    EXPECT_EQ(window.texts, (std::vector<std::string>{"[7] Socket closed."}));
}

TEST_F(MessageLogTest, LongLinesAreCutInTheHistoryButWholeInTheLogWindow) {
    std::string long_text(150, 'x');
    // The marks sit on either side of the cut: 'a' at index 98 is the last character kept, 'b' at
    // 99 the first one dropped.
    long_text[98] = 'a';
    long_text[99] = 'b';
    LogMessage(long_text.c_str());
    EXPECT_EQ(MessageLine(0), long_text.substr(0, 99));
    EXPECT_EQ(area.shown.back().second, long_text.substr(0, 99));
    EXPECT_EQ(window.texts.back(), long_text);

    std::string huge(400, 'y');
    LogFormat("%s", huge.c_str());
    // LogFormat has a limit of its own: 255 of the 400 characters reach even the log window.
    EXPECT_EQ(window.texts.back(), huge.substr(0, 255));
}

TEST_F(MessageLogTest, WithoutOutletsNothingIsLostFromTheHistory) {
    SetMessageAreaOutlet(nullptr);
    SetLogWindowOutlet(nullptr);
    LogMessage("one");
    LogMessage("two");
    SetMessageAreaOutlet(&area);
    // With two messages, 1 is both the lowest and the newest position, so neither call repaints.
    ScrollMessageArea(-1);  // already at position 1: no change on screen
    ScrollMessageArea(+1);  // already the newest
    EXPECT_TRUE(area.shown.empty());
    EXPECT_EQ(MessageLine(0), "one");
    EXPECT_EQ(MessageLine(1), "two");
}

TEST_F(MessageLogTest, TwoThreadsLoggingKeepEveryLineWhole) {
    // RecordingArea has no lock, so it is detached while two threads log.
    SetMessageAreaOutlet(nullptr);
    auto writer = [](char c) {
        for (int i = 0; i < 30; ++i) LogMessage(std::string(50, c).c_str());
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    // Twice 30 lines exactly fill the history, so none is pushed out.
    ASSERT_EQ(MessageCount(), 60);
    for (int i = 0; i < 60; ++i) {
        std::string line = MessageLine(i);
        EXPECT_TRUE(line == std::string(50, 'a') || line == std::string(50, 'b')) << line;
    }
    EXPECT_EQ(window.texts.size(), 60u);
}

// A terminal or a log reader takes control characters as commands; shown,
// they are written out, and every other byte stays.
TEST(ShownText, WritesControlCharactersOut) {
    const struct {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain", "220 ready", "220 ready"},
        {"title and clear screen", "220 \x1b]0;owned\a\x1b[2J hi", "220 \\x1b]0;owned\\x07\\x1b[2J hi"},
        {"line breaks and tab", "a\r\nb\tc", "a\\x0d\\x0ab\\x09c"},
        {"zero byte and delete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        {"C1 control in UTF-8",
         "\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},
        {"other UTF-8 and Latin-1 stay", "caf\xc3\xa9 \xe9 \xc2\xa0", "caf\xc3\xa9 \xe9 \xc2\xa0"},
        {"a lone lead byte at the end", "x\xc2", "x\xc2"},
    };
    // The zero byte case passes its length, 4, because a plain literal would end at the zero. The
    // C1 literal is split, as "\x9b2" would read the 2 as another hex digit. Bytes c2 9b are
    // written out, but c2 a0 lies just past the C1 range and stays.
    for (const auto& c : cases) EXPECT_EQ(ShownText(c.text), c.shown) << c.what;
}

TEST_F(MessageLogTest, ServerTextReachesEveryOutletEscaped) {
    LogMessage("220 \x1b]0;owned\a\x1b[2J welcome");
    // One expected text serves the history, the area and the log window, so escaping that missed
    // one of them would fail.
    const std::string shown = "220 \\x1b]0;owned\\x07\\x1b[2J welcome";
    EXPECT_EQ(MessageLine(0), shown);
    ASSERT_EQ(area.shown.size(), 1u);
    EXPECT_EQ(area.shown[0].second, shown);
    ASSERT_EQ(window.texts.size(), 1u);
    EXPECT_EQ(window.texts[0], shown);
}

}  // namespace
