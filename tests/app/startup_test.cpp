/*
 * Runs the program's start-up inside the test process, from the ini file and command line to the
 * window or the finished transfer. Each test writes TARNWICK.INI into a temporary working folder,
 * calls RunTarnwick with the session, a command line and the flag for a minimised start, then
 * reads the outcome from its return value, the in-memory GUI platform and captured stderr.
 * Transfers talk to FTP servers on the loopback address. Working folder, options, message history,
 * layout and installed platform are shared by the whole process, so the fixture or the test sets
 * them up before the run.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "common/message_log.h"
#include "common/program_options.h"
#include "common/startup_directory.h"
#include "fixtures/real_ftp_server.h"
#include "fixtures/scripted_ftp_server.h"
#include "fixtures/server_process.h"
#include "platform/gui/memory/memory_platform.h"
#include "platform/net/blocking_wait.h"
#include "session/session.h"
#include "session/session_temp_files.h"
#include "ui/control_table.h"
#include "ui/layout.h"
#include "ui/log_window.h"
#include "ui/message_area.h"
#include "ui/window_session.h"

namespace {

// Gives a test its own working folder, a memory platform and a session. A test that installs a
// platform of its own must put platform_ back before that local object goes out of scope, because
// TearDown still runs after it.
class StartupTest : public testing::Test {
protected:
    // The old folder is noted before the chdir, for TearDown to return to. Options and message
    // history are globals and would otherwise carry over from the test before.
    void SetUp() override {
        char cwd[PATH_MAX];
        old_cwd_ = getcwd(cwd, sizeof cwd);
        char tmpl[] = "/tmp/tw_start_XXXXXX";
        dir_ = mkdtemp(tmpl);
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        g_options = ProgramOptions{};
        ClearMessageHistory();
        gui::SetPlatform(&platform_);
    }
    void TearDown() override {
        // A window left open by the test keeps its temporary files.
        RemoveSessionTempFiles(session_);
        // The message area and the platform are detached here because the fixture's members,
        // platform_ among them, are destroyed after TearDown.
        AttachMessageArea(nullptr);
        gui::SetPlatform(nullptr);
        // Leaves the temporary folder before it is deleted, so that the next test does not start
        // in a folder that is gone.
        if (chdir(old_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_cwd_;
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    // Replaces the file on each call. The stream is a temporary, closed at the end of the
    // statement, so the text is on disk before RunTarnwick reads it. The lines start in [_config_]
    // but may open further sections.
    void WriteConfig(const std::string& lines) { std::ofstream("TARNWICK.INI") << "[_config_]\n" << lines; }

    // Looks at platform_ only; tests that install another platform search that one's list
    // themselves.
    bool ConnectDialogOpened() const {
        auto opened = platform_.OpenedDialogs();
        return std::find(opened.begin(), opened.end(), "DLG_HOST") != opened.end();
    }

    gui::memory::MemoryPlatform platform_;
    std::string dir_;
    // The run installs it as well; the window it leaves open goes on using it.
    Session session_;

private:
    // Declared after session_ because members are built in the order of declaration and this one
    // is given the session; it is also destroyed first.
    const WindowSessionScope window_session_{session_};
    std::string old_cwd_;
};

// The stored rectangle must survive a maximised start: WindowRect still gives the LOC values while
// the state is Maximized.
TEST_F(StartupTest, OpensWhereLocSaysMaximisedAndAsksForAProfile) {
    WriteConfig("LOC=20,30,600,400\nMAXIMIZE=1\n");
    EXPECT_EQ(RunTarnwick(session_, "", false), 0);
    EXPECT_EQ(platform_.Main()->WindowRect(), (gui::Rect{20, 30, 600, 400}));
    EXPECT_EQ(platform_.Main()->State(), gui::ShowState::Maximized);
    EXPECT_TRUE(ConnectDialogOpened());
    EXPECT_EQ(g_startup_directory, dir_);
    ASSERT_GE(MessageCount(), 2);
    // rfind with position 0 can only match at the start, so a result of 0 means the line begins
    // with the text.
    EXPECT_EQ(MessageLine(0).rfind("WINSOCK.DLL: ", 0), 0u);
    EXPECT_EQ(MessageLine(1).rfind("Tarnwick Version 0.1, ", 0), 0u);
}

TEST_F(StartupTest, WithoutLocOpensOnTwoThirdsOfTheWorkAreaCentred) {
    WriteConfig("AUTOSTART=0\n");
    platform_.SetScreen({0, 0, 1920, 1080}, {0, 40, 1920, 1040});
    RunTarnwick(session_, "", false);
    // The work area is 1920 by 1040 starting at y 40. Two thirds are 1280 and 693, rounded down;
    // centring gives x = (1920 - 1280) / 2 = 320 and y = 40 + (1040 - 693) / 2 = 213.
    EXPECT_EQ(platform_.Main()->WindowRect(), (gui::Rect{320, 213, 1280, 693}));
    EXPECT_EQ(platform_.Main()->State(), gui::ShowState::Normal);
    EXPECT_FALSE(ConnectDialogOpened());
    // Both panels equally wide.
    gui::Rect local = platform_.Main()->ControlRect(kIdLocalFiles);
    gui::Rect remote = platform_.Main()->ControlRect(kIdRemoteFiles);
    EXPECT_EQ(local.width, remote.width);
}

TEST_F(StartupTest, StoredSplittersBelongToTheStoredSize) {
    WriteConfig("AUTOSTART=0\nLOC=20,30,600,400,250,170\n");
    // The layout is a global, so it is reset to keep splitter positions of an earlier test from
    // passing for the stored ones.
    g_layout = MainLayout{};
    RunTarnwick(session_, "", false);
    EXPECT_EQ(platform_.Main()->WindowRect(), (gui::Rect{20, 30, 600, 400}));
    EXPECT_EQ(g_layout.sx, 250);
    EXPECT_EQ(g_layout.sy, 170);
    platform_.Main()->Resize(900, 600);
    // The vertical splitter keeps its share of the width: 250 of 600 becomes 375 of 900. The other
    // keeps its 170 although the height grows from 400 to 600.
    EXPECT_EQ(g_layout.sx, 375);
    EXPECT_EQ(g_layout.sy, 170);
}

// The third argument asks for a minimised start and wins over MAXIMIZE=1 in the file.
TEST_F(StartupTest, AMinimisedStartStaysMinimisedAndStillAsks) {
    WriteConfig("MAXIMIZE=1\n");
    RunTarnwick(session_, "", true);
    EXPECT_EQ(platform_.Main()->State(), gui::ShowState::Minimized);
    EXPECT_TRUE(ConnectDialogOpened());
}

TEST_F(StartupTest, ATransferOnTheCommandLineRunsMinimisedAndItsResultIsTheExitStatus) {
    fixtures::PyftpdServer server;
    server.PutFile("here.txt", "fetched\n");
    struct Case {
        const char* remote;
        int status;
    };
    // One file that exists and one that does not, on the same server, so only the transfer's
    // result can change the exit status.
    for (const Case& c : {Case{"/here.txt", 0}, Case{"/missing.txt", 1}}) {
        WriteConfig("MAILADDR=me@example.org\n[127.0.0.1]\nHOST=127.0.0.1\nPORT=" +
                    std::to_string(server.port()) + "\n");
        const std::string line = std::string("-p work 127.0.0.1:") + c.remote;
        EXPECT_EQ(RunTarnwick(session_, line, false), c.status) << c.remote;
        EXPECT_STREQ(session_.profile.name, "work");
        EXPECT_EQ(platform_.Main()->State(), gui::ShowState::Minimized);
        EXPECT_TRUE(platform_.Main()->Destroyed()) << c.remote;
        EXPECT_FALSE(ConnectDialogOpened());
    }
    // Read after both runs, so this also shows that the failed one left the fetched file alone.
    std::ifstream fetched("here.txt");
    std::string text((std::istreambuf_iterator<char>(fetched)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "fetched\n");
}

// Closing the window ends the program, and with it the command line's
// transfer, which runs on a session of its own: the wait for its data ends
// then, not when the data come.
TEST_F(StartupTest, ClosingTheWindowStopsTheCommandLinesTransfer) {
    fixtures::ScriptedFtpServer server({
        fixtures::Send("220 ready"),
        fixtures::Expect("USER anonymous", "331 Send e-mail address"),
        fixtures::ExpectPrefix("PASS", "230 Logged in"),
        fixtures::Expect("TYPE I", "200 ok"),
        fixtures::Expect("PASV").Pasv(),
        fixtures::Expect("RETR /f", "150 Opening")
            .SendData("late")
            .DataDelay(std::chrono::milliseconds{3000})
            .ClientMayBreakOff(),
    });
    WriteConfig("MAILADDR=me@example.org\n[h]\nHOST=127.0.0.1\nPORT=" + std::to_string(server.port()) + "\n");
    // RunTarnwick does not return until the transfer is over, so the test acts from inside it,
    // through the event pump that the program calls while it waits.
    struct ClosingPlatform : gui::memory::MemoryPlatform {
        std::function<void()> on_pump;
        void PumpEvents() override {
            if (on_pump) on_pump();
        }
    } platform;
    gui::SetPlatform(&platform);
    bool closed = false;
    platform.on_pump = [&] {
        // Once the program waits for the data of its RETR.
        const std::vector<std::string> commands = server.commands();
        if (!closed && !commands.empty() && commands.back() == "RETR /f" && net::IsBlocking()) {
            // Set before Close, so that a pump entered from within Close does not close the window
            // a second time.
            closed = true;
            platform.Main()->Close();
        }
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunTarnwick(session_, "h:/f", false), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(said.ends_with("Transfer failed for /f from 127.0.0.1\n")) << said;
    // Nothing may be left under the target's name when the transfer is broken off.
    EXPECT_FALSE(std::ifstream("f").good());
    EXPECT_TRUE(platform.Main()->Destroyed());
    RemoveSessionTempFiles(session_);
    // platform is local to this test, so the fixture's own is put back before TearDown uses it.
    gui::SetPlatform(&platform_);
}

TEST_F(StartupTest, AScriptsTransferWaitsForNoNoticeAndNoMailAddress) {
    // The anonymous start-up profile without MAILADDR would ask for one
    // before the window exists, and a missing -i file would be told in a
    // box; under the offscreen platform nobody could answer either.
    WriteConfig("SESSION=anon\n[anon]\nHOST=127.0.0.1\nUID=anonymous\n[127.0.0.1]\nHOST=127.0.0.1\nPORT=" +
                std::to_string(fixtures::FreeLoopbackPort()) + "\n");
    for (const char* line : {"127.0.0.1:/f", "-i missing.ini 127.0.0.1:/f"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunTarnwick(session_, line, false), 1) << line;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(said.ends_with("Link-UP failed to 127.0.0.1\n")) << said;
        EXPECT_TRUE(platform_.Main()->Destroyed()) << line;
    }
    auto opened = platform_.OpenedDialogs();
    EXPECT_EQ(std::find(opened.begin(), opened.end(), "DLG_INPUT"), opened.end());
    EXPECT_TRUE(platform_.MessageBoxes().empty());
}

// "abc" has neither a colon nor leading slashes and is no transfer: the window opens and asks for
// a host. The other rows are tried as transfers, run minimised and end with status 1.
TEST_F(StartupTest, ShortArgumentsAreATransferOnlyInATransferForm) {
    const struct {
        const char* line;
        const char* rest;
        bool transfer;
    } cases[] = {
        {"-p work abc", "abc", false},
        {"-p work h:x", "h:x", true},
        {"h:", "h:", true},
        {"//h", "//h", true},
    };
    for (const auto& c : cases) {
        // Section h points at a port nobody listens on: the attempt fails fast.
        WriteConfig("AUTOSTART=1\n[h]\nHOST=127.0.0.1\nPORT=" + std::to_string(fixtures::FreeLoopbackPort()) +
                    "\n");
        // A new platform for each row, so that a dialog opened in one row is not found again in
        // the next.
        gui::memory::MemoryPlatform platform;
        gui::SetPlatform(&platform);
        testing::internal::CaptureStderr();
        const int status = RunTarnwick(session_, c.line, false);
        testing::internal::GetCapturedStderr();
        // What is left of the command line once the options are taken off: "-p work abc" leaves
        // "abc".
        EXPECT_STREQ(g_command_line, c.rest);
        auto opened = platform.OpenedDialogs();
        const bool asked = std::find(opened.begin(), opened.end(), "DLG_HOST") != opened.end();
        EXPECT_EQ(asked, !c.transfer) << c.line;
        EXPECT_EQ(platform.Main()->State() == gui::ShowState::Minimized, c.transfer) << c.line;
        if (c.transfer) { EXPECT_EQ(status, 1) << c.line; }
        RemoveSessionTempFiles(session_);
        gui::SetPlatform(&platform_);
    }
}

}  // namespace

namespace {

// A link to a folder (as a desktop passes an ftp:// link) opens the window
// logged in there; a script without a display gets a transfer's answer.
TEST_F(StartupTest, AUrlNamingAFolderOpensTheWindowThereOnADisplay) {
    fixtures::PyftpdServer server;
    server.MakeDir("pub");
    server.PutFile("pub/inside.txt", "in pub\n");
    // Copied into a string because the pointer from getenv may not outlive the setenv and unsetenv
    // calls below.
    const std::string qpa = std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    struct Case {
        const char* name;
        bool display;
    };
    for (const Case& c : {Case{"on a display", true}, Case{"in a script", false}}) {
        SCOPED_TRACE(c.name);
        WriteConfig("MAILADDR=me@example.org\nAUTOSTART=1\n");
        // The same URL is run twice and only the environment differs: this row names a display and
        // no toolkit platform, the other keeps what the test run was started with.
        if (c.display) {
            unsetenv("QT_QPA_PLATFORM");
            setenv("DISPLAY", ":0", 1);
        }
        gui::memory::MemoryPlatform platform;
        gui::SetPlatform(&platform);
        testing::internal::CaptureStderr();
        const int status =
            RunTarnwick(session_, "ftp://127.0.0.1:" + std::to_string(server.port()) + "/pub/", false);
        const std::string said = testing::internal::GetCapturedStderr();
        // Restored straight after the run, ahead of the ASSERT below that could leave the test
        // early. A variable that was unset or empty before ends up unset.
        qpa.empty() ? unsetenv("QT_QPA_PLATFORM") : setenv("QT_QPA_PLATFORM", qpa.c_str(), 1);
        display.empty() ? unsetenv("DISPLAY") : setenv("DISPLAY", display.c_str(), 1);

        auto opened = platform.OpenedDialogs();
        EXPECT_EQ(std::find(opened.begin(), opened.end(), "DLG_HOST"), opened.end());
        gui::ListBox* files = platform.Main()->List(kIdRemoteFiles);
        if (c.display) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(platform.Main()->State(), gui::ShowState::Normal);
            EXPECT_FALSE(platform.Main()->Destroyed());
            // The count is checked before GetText(0) reads the entry. pub holds one file, so one
            // line shows that the window is logged in and lists that folder, not its parent.
            ASSERT_EQ(files->GetCount(), 1);
            EXPECT_NE(files->GetText(0).find("inside.txt"), std::string::npos);
            EXPECT_EQ(said, "");
        } else {
            // A folder is nothing a script can fetch in this form, so it gets the syntax message
            // and status 1, and the remote list stays empty.
            EXPECT_EQ(status, 1);
            EXPECT_TRUE(platform.Main()->Destroyed());
            EXPECT_EQ(files->GetCount(), 0);
            EXPECT_TRUE(said.starts_with("Syntax: ")) << said;
        }
        RemoveSessionTempFiles(session_);
        gui::SetPlatform(&platform_);
    }
}

}  // namespace
