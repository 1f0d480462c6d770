/*
 * Checks that a dialog field offers its own earlier value after an unrelated prompt has been
 * answered. Prompts leave their text in the shared g_prompt_answer, so each case first gives the
 * field its value, then fills that buffer with something else, and finally opens the dialog to
 * read what it shows.
 */
#include <functional>

#include "config/associate_dialog.h"
#include "main_window_fixture.h"
#include "platform/gui/codes.h"
#include "transfer/launch_file.h"
#include "ui/command_ids.h"
#include "ui/main_commands.h"
#include "ui/main_window_seam.h"
#include "ui/prompts.h"

namespace {

using gui::memory::MemoryDialog;

constexpr int kAnswer = 3020;
constexpr int kExtension = 101;

class AnswerFieldsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        InstallReports(&seam_);
        InstallQuestions(&seam_);
    }
    // The reports and questions hold a pointer to seam_, so they let go of it before the base
    // class takes the window down.
    void TearDown() override {
        InstallReports(nullptr);
        InstallQuestions(nullptr);
        MainWindowTest::TearDown();
    }
    // The text is captured by value because the script runs later, when some prompt opens, and the
    // argument may be gone by then.
    void Answer(const std::string& text) {
        platform_.ScriptDialog("DLG_INPUT", [text](MemoryDialog& d) {
            d.Type(kAnswer, text);
            d.Click(gui::kIdOk);
        });
    }
    // What the dialog's field shows when it opens; the dialog is then
    // cancelled.
    std::string Offered(const char* dialog, int field, const std::function<void()>& open) {
        // This marker makes a dialog that never opened differ from one with an empty field. The
        // script refers to locals of this function, so open() must bring the dialog up before it
        // returns.
        std::string shown = "(not opened)";
        platform_.ScriptDialog(dialog, [&](MemoryDialog& d) {
            shown = d.GetText(field);
            d.Click(gui::kIdCancel);
        });
        open();
        return shown;
    }

    MainWindowSeam seam_;
};

// These fields offer what they were given themselves, never what another
// prompt was last answered with.
TEST_F(AnswerFieldsTest, AFieldOffersItsOwnLastValueNotAnotherPromptsAnswer) {
    struct Case {
        const char* name;
        std::function<void()> before;  // gives the field a value of its own
        const char* dialog;
        int field;
        std::function<void()> open;
        std::string offered;
    };
    const std::string log = dir_ + "/first.log";
    const Case cases[] = {
        {"the log window's file name",
         [&] {
             Answer(log);
             SaveLog();
         },
         "DLG_INPUT", kAnswer, [] { SaveLog(); }, log},
        {"the Associate dialog from the menu", [] { RunAssociateDialog("pdf"); }, "DLG_ASSOCIATE", kExtension,
         [] { OnMainCommand(kCmdMenuAssociate, gui::kClicked); }, "pdf"},
        {"the Associate dialog a launch opens", [] {}, "DLG_ASSOCIATE", kExtension,
         [&] { LaunchFile(nullptr, (dir_ + "/report.odt").c_str()); }, "odt"},
    };
    // The order matters: the field's own value is set first, so that "left over" is the latest
    // answer when the dialog opens.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        Answer("left over");
        g_prompt_help_topic = 700;
        ASSERT_EQ(PromptLine(nullptr, 0, "Enter SITE string:"), 1);
        // Proves that the shared buffer really holds the other answer; otherwise the check below
        // could pass without testing anything.
        ASSERT_STREQ(g_prompt_answer, "left over");
        EXPECT_EQ(Offered(c.dialog, c.field, c.open), c.offered);
    }
}

}  // namespace
