/*
 * Tests the prompt functions on an in-memory GUI platform. Each test first queues with
 * ScriptDialog what the user will do in a named dialog, then calls the prompt, which plays that
 * script and returns 1 for OK or 0 for cancel. The answer comes back in the caller's buffer, in
 * the global g_prompt_answer, or both, and the formatted question stays in g_prompt_text. Because
 * the answer and the help topic are globals, the fixture resets them before each test. The later
 * tests cover help calls, a prompt from a worker thread and where dialogs are placed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "common/help.h"
#include "common/program_options.h"
#include "platform/gui/codes.h"
#include "platform/gui/memory/memory_platform.h"
#include "ui/prompts.h"

namespace {

using gui::memory::MemoryDialog;

// The plain and password dialogs have the first control, the history dialog the second; AnswerOk
// picks whichever the open dialog has.
constexpr int kAnswer = 3020;
constexpr int kHistory = 2405;

class PromptTest : public testing::Test {
protected:
    void SetUp() override {
        gui::SetPlatform(&platform_);
        g_prompt_help_topic = 0;
        g_prompt_answer[0] = '\0';
    }
    // The platform is a member of the fixture, so it is taken out before it is destroyed.
    void TearDown() override { gui::SetPlatform(nullptr); }

    // The next prompt shows what it shows, then the user types text (unless
    // null) and presses Ok.
    void AnswerOk(const char* dialog, const char* text, std::string* shown = nullptr) {
        // Captured by copy, since the script runs after this function has returned. The copies are
        // of pointers: what text and shown point to must live until the prompt ends.
        platform_.ScriptDialog(dialog, [=](MemoryDialog& d) {
            int field = d.HasControl(kAnswer) ? kAnswer : kHistory;
            // Read before typing, so this is the initial answer the prompt offered.
            if (shown) *shown = d.GetText(field);
            if (text) d.Type(field, text);
            d.Click(gui::kIdOk);
        });
    }

    gui::memory::MemoryPlatform platform_;
};

TEST_F(PromptTest, WithoutABufferTheFieldStartsEmpty) {
    std::strcpy(g_prompt_answer, "left over");
    // Starts non-empty, so that an empty result proves the script really read the field.
    std::string shown = "x";
    AnswerOk("DLG_INPUT", nullptr, &shown);
    EXPECT_EQ(PromptLine(nullptr, 0, "Enter SITE string:"), 1);
    EXPECT_EQ(shown, "");
    EXPECT_STREQ(g_prompt_answer, "");
    EXPECT_STREQ(g_prompt_text, "Enter SITE string:");
}

TEST_F(PromptTest, CancelEscapeAndTheCloseBoxReturnZeroAndKeepTheBuffer) {
    const std::function<void(MemoryDialog&)> ways[] = {
        [](MemoryDialog& d) { d.Click(gui::kIdCancel); },
        [](MemoryDialog& d) { d.PressKey(gui::kKeyEscape); },
        [](MemoryDialog& d) { d.CloseBox(); },
    };
    for (const auto& way : ways) {
        platform_.ScriptDialog("DLG_INPUT", [&](MemoryDialog& d) {
            // The field is changed before leaving, so a cancelled answer that was copied after all
            // would show up in the buffer.
            d.Type(kAnswer, "changed");
            way(d);
        });
        char buffer[80] = "keep";
        EXPECT_EQ(PromptLine(buffer, sizeof buffer, "Enter local file name:"), 0);
        EXPECT_STREQ(buffer, "keep");
    }
}

TEST_F(PromptTest, OkCopiesTheAnswerAndEnterIsOk) {
    char buffer[80] = "";
    platform_.ScriptDialog("DLG_INPUT", [](MemoryDialog& d) {
        d.Type(kAnswer, "notes.txt");
        d.PressKey(gui::kKeyEnter);
    });
    // The question is a printf-style format: %s becomes a.txt in g_prompt_text.
    EXPECT_EQ(PromptLine(buffer, sizeof buffer, "Enter local file name for %s:", "a.txt"), 1);
    EXPECT_STREQ(buffer, "notes.txt");
    EXPECT_STREQ(g_prompt_text, "Enter local file name for a.txt:");
}

TEST_F(PromptTest, AnswersAreCutAt69Characters) {
    const std::string thirty(30, 'a'), long_text(100, 'b');
    // With room for 79 characters and a null, the buffer is not what limits the answer to 69.
    char buffer[80];
    std::strcpy(buffer, thirty.c_str());
    // OK without typing hands the 30-character initial answer back unchanged.
    AnswerOk("DLG_INPUT", nullptr);
    EXPECT_EQ(PromptLine(buffer, sizeof buffer, "x"), 1);
    EXPECT_EQ(std::string(buffer), thirty);

    AnswerOk("DLG_INPUT", long_text.c_str());
    EXPECT_EQ(PromptLine(buffer, sizeof buffer, "x"), 1);
    EXPECT_EQ(std::string(buffer), long_text.substr(0, 69));

    // An initial answer is cut too, and a small buffer never overflows.
    char big[200];
    std::strcpy(big, long_text.c_str());
    std::string shown;
    AnswerOk("DLG_INPUT", nullptr, &shown);
    // The buffer is large enough for all 100 characters, so the 69 shown come from the prompt's
    // own limit on the initial answer.
    PromptLine(big, sizeof big, "x");
    EXPECT_EQ(shown.size(), 69u);
    char small[8] = "";
    AnswerOk("DLG_INPUT", "abcdefghijk");
    // Eleven letters are typed; eight bytes hold seven of them and the terminating null.
    EXPECT_EQ(PromptLine(small, sizeof small, "x"), 1);
    EXPECT_STREQ(small, "abcdefg");
}

TEST_F(PromptTest, HelpUsesTheTopicAndEveryPromptResetsIt) {
    g_prompt_help_topic = 180;
    platform_.ScriptDialog("DLG_INPUT", [](MemoryDialog& d) {
        // The help button and F2 both ask for topic 180; neither closes the prompt, so Cancel
        // still has to.
        d.Click(9041);
        d.PressKey(gui::kKeyF2);
        d.Click(gui::kIdCancel);
    });
    PromptLine(nullptr, 0, "Enter local directory name:");
    // Reset even after a cancel, so the next prompt's F1 asks for topic 0 unless its caller sets a
    // new one.
    EXPECT_EQ(g_prompt_help_topic, 0);
    platform_.ScriptDialog("DLG_INPUT", [](MemoryDialog& d) {
        d.PressKey(gui::kKeyF1);
        d.Click(gui::kIdOk);
    });
    PromptLine(nullptr, 0, "next");
    auto calls = platform_.HelpCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].topic, 180);
    EXPECT_EQ(calls[1].topic, 180);
    EXPECT_EQ(calls[2].topic, 0);
}

TEST_F(PromptTest, PasswordPromptMasksItsField) {
    char password[80] = "";
    AnswerOk("DLG_INPUT_PASSWORD", "secret");
    EXPECT_EQ(PromptPassword(password, sizeof password, "Need a password:"), 1);
    EXPECT_STREQ(password, "secret");
    EXPECT_EQ(platform_.OpenedDialogs().back(), "DLG_INPUT_PASSWORD");
    const gui::DialogTemplate* t = gui::FindDialogTemplate("DLG_INPUT_PASSWORD");
    ASSERT_NE(t, nullptr);
    // The mask is a style bit in the dialog template, so it is checked there rather than through
    // the text, which reads back plain.
    EXPECT_TRUE(t->controls[1].style & gui::kPassword);
}

TEST_F(PromptTest, HistoryPromptOffersTheNamesSorted) {
    std::vector<std::string> items;
    std::string shown;
    platform_.ScriptDialog("DLG_INPUT1", [&](MemoryDialog& d) {
        shown = d.GetText(kHistory);
        items = d.State(kHistory).list->Items();
        // Row 0 is "/home" only because the names were sorted; in the order passed it would be
        // "/usr".
        d.SelectItem(kHistory, 0);
        d.Click(gui::kIdOk);
    });
    EXPECT_EQ(PromptWithHistory("/pub", {"/usr", "/pub", "/home"}, "Enter remote directory name:"), 1);
    EXPECT_EQ(shown, "/pub");
    EXPECT_EQ(items, (std::vector<std::string>{"/home", "/pub", "/usr"}));
    // This prompt takes no buffer: its answer is read from the global.
    EXPECT_STREQ(g_prompt_answer, "/home");
}

TEST_F(PromptTest, APromptFromAWorkerThread) {
    AnswerOk("DLG_INPUT", "remote.bin");
    char buffer[80] = "";
    int result = -1;
    std::thread worker([&] { result = PromptLine(buffer, sizeof buffer, "Enter remote file name:"); });
    // This thread is blocked here while the prompt runs, so the prompt cannot rely on it to handle
    // events. The join also puts the worker's writes before the reads below.
    worker.join();
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(buffer, "remote.bin");
}

TEST_F(PromptTest, ShowHelpOpensTheContentsForTenOrLess) {
    g_options.help_path = "/x/TARNWICK.HLP";
    // 10 and 11 lie on either side of the limit: 10 becomes topic 0, 11 is passed on as it is.
    for (int topic : {0, 10, 11, 220}) ShowHelp(topic);
    auto calls = platform_.HelpCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].topic, 0);
    EXPECT_EQ(calls[1].topic, 0);
    EXPECT_EQ(calls[2].topic, 11);
    EXPECT_EQ(calls[3].topic, 220);
    EXPECT_EQ(calls[0].file, "/x/TARNWICK.HLP");
}

TEST_F(PromptTest, DialogsAreCentredOverTheMainWindowOrTheScreen) {
    // DLG_INPUT with units 8 by 16 is 402 by 114 pixels.
    gui::Rect placed;
    platform_.ScriptDialog("DLG_INPUT", [&](MemoryDialog& d) {
        placed = d.WindowRect();
        d.Click(gui::kIdCancel);
    });
    PromptLine(nullptr, 0, "x");
    // Centred on a 1024 by 768 screen: (1024 - 402) / 2 = 311 and (768 - 114) / 2 = 327.
    EXPECT_EQ(placed, (gui::Rect{311, 327, 402, 114}));

    gui::Window* main = platform_.CreateMainWindow(nullptr, "Tarnwick", {10, 10, 640, 480});
    platform_.ScriptDialog("DLG_INPUT", [&](MemoryDialog& d) {
        placed = d.WindowRect();
        d.Click(gui::kIdCancel);
    });
    PromptLine(nullptr, 0, "x");
    // Centred over the window, its own offset added: 10 + (640 - 402) / 2 = 129 and 10 + (480 -
    // 114) / 2 = 193.
    EXPECT_EQ(placed, (gui::Rect{129, 193, 402, 114}));

    // A minimized main window is no use as a centre, so the placement falls back to the screen's
    // 311.
    main->ShowWindow(gui::ShowState::Minimized);
    platform_.ScriptDialog("DLG_INPUT", [&](MemoryDialog& d) {
        placed = d.WindowRect();
        d.Click(gui::kIdCancel);
    });
    PromptLine(nullptr, 0, "x");
    EXPECT_EQ(placed.x, 311);
}

}  // namespace
