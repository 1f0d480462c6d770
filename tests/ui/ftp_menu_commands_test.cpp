/*
 * Runs the FTP menu commands against a scripted server and checks both ends: the prompt the user
 * sees and the commands the server receives. Prompt scripts are queued before a command runs,
 * because the command opens its dialog and talks to the server within the same call. The listing
 * test also follows the received data into the menu's own file and on to the viewer.
 */
#include <functional>

#include "fixtures/scripted_ftp_server.h"
#include "platform/gui/codes.h"
#include "session/session.h"
#include "session/transfer_session_test.h"
#include "ui/ftp_menu_commands.h"
#include "ui/prompts.h"

namespace {

using fixtures::Expect;
using fixtures::Send;

class FtpMenuTest : public transfer_test::TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        // Set after the base SetUp, and placed in the test's directory so that listings do not
        // land elsewhere.
        session_.menu_listing_file = (dir_ / "DIRmenu").string();
    }
};

// Each menu command: what the prompt asks (none for the ones that ask
// nothing), the answer typed, and the commands that reach the server.
TEST_F(FtpMenuTest, EachCommandAsksWhatItNeedsAndSendsIt) {
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* question;
        int topic;
        const char* answer;
        fixtures::Script steps;
    };
    // A null question marks a command that must not prompt. The percent sign in the QUOTE answer
    // has to arrive as typed, which would fail if the text were used as a format string.
    const Case cases[] = {
        {"CWD", MenuChangeDir, "Enter remote directory name:", 180, "pub", {Expect("CWD pub", "250 ok")}},
        {"PWD", MenuPrintDir, nullptr, 0, nullptr, {Expect("PWD", "257 \"/pub\" is current")}},
        {"HELP", MenuHelp, nullptr, 0, nullptr, {Expect("HELP", "214 help")}},
        {"SYST", MenuSystem, nullptr, 0, nullptr, {Expect("SYST", "215 UNIX Type: L8")}},
        {"SITE", MenuSite, "Enter SITE string:", 700, "UMASK 022", {Expect("SITE UMASK 022", "200 ok")}},
        {"QUOTE",
         MenuQuote,
         "Enter command for remote host:",
         710,
         "NOOP 100%",
         {Expect("NOOP 100%", "200 ok")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string shown;
        // Starts at a value no row expects, so a prompt that never opened fails the topic check.
        int topic = -1;
        if (c.question)
            platform_.ScriptDialog("DLG_INPUT", [&](gui::memory::MemoryDialog& d) {
                shown = d.GetText(3010);
                // The topic is read while the prompt is open, since that is when a help request
                // would use it.
                topic = g_prompt_help_topic;
                d.Type(3020, c.answer);
                d.Click(gui::kIdOk);
            });
        // The row is const, so the steps are copied before the greeting, which every server sends
        // first, is put in front.
        fixtures::Script steps = c.steps;
        steps.insert(steps.begin(), Send("220 ready"));
        fixtures::ScriptedFtpServer server(steps);
        Connect(server.host(), server.port());
        c.run();
        EXPECT_TRUE(server.Completed());
        if (c.question) {
            EXPECT_EQ(shown, c.question);
            EXPECT_EQ(topic, c.topic);
        }
        // The session is shared by all rows but the server lasts for one, so the connection is
        // closed before that server goes away.
        Disconnect();
    }
}

TEST_F(FtpMenuTest, ACancelledPromptSendsNothing) {
    fixtures::ScriptedFtpServer server({Send("220 ready")});
    Connect(server.host(), server.port());
    for (auto run : {MenuChangeDir, MenuSite, MenuQuote}) {
        platform_.ScriptDialog("DLG_INPUT", [](gui::memory::MemoryDialog& d) { d.Click(gui::kIdCancel); });
        run();
    }
    // The server's script holds just the greeting, so this list stays empty only if none of the
    // three cancelled prompts led to a command.
    EXPECT_TRUE(server.commands().empty());
}

// LIST and NLST go into a file of their own, which the viewer shows only
// when the listing came; the cached listing of the directory stays as the
// listing rules read it.
TEST_F(FtpMenuTest, ListingsAreShownInTheViewerWhenTheyArriveAndLeaveTheCachedOneAlone) {
    // The script fixes the order: a name list that arrives, a full list that arrives, and a name
    // list refused with 550.
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("PASV").Pasv(),
        Expect("NLST", "150 Here it comes").SendData("a\r\n"),
        Expect("PASV").Pasv(),
        Expect("LIST", "150 Here it comes").SendData("-rw-r--r-- 1 u g 5 Jan 1 2026 a\r\n"),
        Expect("PASV").Pasv(),
        Expect("NLST", "550 No files"),
    });
    const std::string cached = "drwxr-xr-x 2 u g 512 Jan 1 2026 sub\n";
    transfer_test::WriteText(session_.listing_file, cached);
    // Makes each listing ask for PASV first, as the script expects.
    session_.profile.passive = true;
    Connect(server.host(), server.port());
    MenuNameList();
    // The line ending CR LF from the server is stored as a bare LF: "a\r\n" becomes "a\n".
    EXPECT_EQ(transfer_test::ReadText(session_.menu_listing_file), "a\n");
    MenuList();
    EXPECT_EQ(transfer_test::ReadText(session_.menu_listing_file), "-rw-r--r-- 1 u g 5 Jan 1 2026 a\n");
    // The same path appears twice because both listings use one file, the second replacing the
    // first.
    EXPECT_EQ(platform_.ViewedFiles(),
              (std::vector<std::string>{session_.menu_listing_file, session_.menu_listing_file}));
    // This listing is refused, so the count of viewed files must stay at 2.
    MenuNameList();
    EXPECT_EQ(platform_.ViewedFiles().size(), 2u);
    // After three listings the cached file still holds exactly what was written before connecting.
    EXPECT_EQ(transfer_test::ReadText(session_.listing_file), cached);
    EXPECT_NE(session_.menu_listing_file, session_.listing_file);
    EXPECT_TRUE(server.Completed());
}

}  // namespace
