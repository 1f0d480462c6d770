#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/message_log.h"
#include "platform/gui/codes.h"
#include "platform/gui/memory/memory_dialog.h"
#include "transfer/main_window_transfer.h"
#include "ui/connect_command.h"
#include "ui/control_table.h"
#include "ui/main_commands.h"

namespace {

using fixtures::Expect;
using fixtures::Script;
using fixtures::Send;

constexpr const char* kFolder = "/home/joe/sub";

// The window logged in through its Session Profile dialog, on a profile
// whose KEEPALIVE and other keys the test gives.
class KeepAliveTest : public transfer_test::MainWindowTransferTest {
protected:
    void LogIn(const fixtures::ScriptedFtpServer& server, int keepalive, const std::string& extra = "") {
        std::ofstream(g_options.ini_path) << "[t]\nHOST=127.0.0.1\nUID=joe\nPORT=" << server.port()
                                          << "\nKEEPALIVE=" << keepalive << "\nDOUPDATE=0\n"
                                          << extra;
        session_.profile = SessionProfile{};
        std::snprintf(session_.profile.name, sizeof session_.profile.name, "t");
        platform_.ScriptDialog("DLG_HOST", [](gui::memory::MemoryDialog& d) { d.Click(gui::kIdOk); });
        OnMainCommand(kCmdMenuConnect, gui::kClicked);
        ASSERT_NE(session_.state.ctrl_skt, -1);
    }

    static Script Login() { return {Send("220 hi"), Expect("USER joe", "230 Logged in.")}; }

    static int Count(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

// The NOOP goes out when the interval has passed in full, again at each
// interval, and never with KEEPALIVE at 0; the close stops the timer.
TEST_F(KeepAliveTest, NoopEveryIntervalWhileIdle) {
    struct Case {
        const char* name;
        int keepalive;
        std::vector<std::pair<int, int>> advances;  // milliseconds on, NOOPs sent by then
    };
    const Case cases[] = {
        {"every 30 seconds", 30, {{29999, 0}, {1, 1}, {29999, 1}, {1, 2}}},
        {"off", 0, {{600000, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script script = Login();
        for (int i = 0; i < c.advances.back().second; ++i) script.push_back(Expect("NOOP", "200 NOOP ok."));
        script.push_back(Expect("QUIT", "221 Bye."));
        fixtures::ScriptedFtpServer server(script);
        LogIn(server, c.keepalive);

        for (const auto& [ms, noops] : c.advances) {
            platform_.AdvanceTimers(ms);
            EXPECT_EQ(Count(server.commands(), "NOOP"), noops) << "after " << ms << " ms more";
        }
        OnMainCommand(kCmdMenuLater, gui::kClicked);
        EXPECT_EQ(platform_.RunningTimers(), 0u);
        platform_.AdvanceTimers(600000);
        EXPECT_TRUE(server.Completed());
    }
}

// Between the two files of a send the control connection is silent, yet
// the transfer owns it: the intervals that pass meanwhile send nothing, and
// the first one after the transfer does.
TEST_F(KeepAliveTest, NoNoopWhileATransferRuns) {
    for (const char* name : {"a.bin", "b.bin"}) transfer_test::WriteFile(Path(name), name);
    fixtures::ScriptedFtpServer server({
        Send("220 hi"),
        Expect("USER joe", "230 Logged in."),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("STOR a.bin", "150 send it").ReceiveData(),
        Expect("PASV").Pasv(),
        Expect("STOR b.bin", "150 send it").ReceiveData(),
        Expect("NOOP", "200 NOOP ok."),
        Expect("QUIT", "221 Bye."),
    });
    LogIn(server, 30, "PROMPT=1\n");
    FillList(kIdLocalFiles, {"a.bin", "b.bin"}, {0, 1});
    platform_.ScriptDialog("DLG_INPUT", [](gui::memory::MemoryDialog& d) { d.Click(gui::kIdOk); });
    platform_.ScriptDialog("DLG_INPUT", [this](gui::memory::MemoryDialog& d) {
        platform_.AdvanceTimers(60000);
        d.Click(gui::kIdOk);
    });

    Command(kIdSend);
    EXPECT_EQ(server.data_received(), (std::vector<std::string>{"a.bin", "b.bin"}));
    EXPECT_EQ(Count(server.commands(), "NOOP"), 0);

    platform_.AdvanceTimers(30000);
    EXPECT_EQ(Count(server.commands(), "NOOP"), 1);
    OnMainCommand(kCmdMenuLater, gui::kClicked);
    EXPECT_TRUE(server.Completed());
}

// The server ends the idle session: its 421 to a NOOP, or to the command
// that next meets it. The next command then offers to reconnect; Yes logs
// in again, returns to the folder and runs the command, No ends the session
// as any lost connection does.
TEST_F(KeepAliveTest, TheNextCommandOffersToReconnect) {
    struct Case {
        const char* name;
        bool found_by_noop;
        int answer;
    };
    const Case cases[] = {
        {"found by the NOOP, Yes", true, gui::kIdYes},
        {"found by the NOOP, No", true, gui::kIdNo},
        {"found by a command, Yes", false, gui::kIdYes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool yes = c.answer == gui::kIdYes;
        Script first = Login();
        first.push_back(Expect(c.found_by_noop ? "NOOP" : "SYST", "421 Idle too long, closing."));
        std::vector<Script> connections{first};
        if (yes) {
            Script again = Login();
            again.push_back(Expect(std::string("CWD ") + kFolder, "250 ok"));
            again.push_back(Expect("PWD", std::string("257 \"") + kFolder + "\""));
            again.push_back(Expect("QUIT", "221 Bye."));
            connections.push_back(again);
        }
        fixtures::ScriptedFtpServer server(connections);
        ClearMessageHistory();
        const size_t boxes_before = platform_.MessageBoxes().size();
        LogIn(server, 30);
        // Where the last listing left the session.
        std::snprintf(session_.remote_dir, sizeof session_.remote_dir, "%s", kFolder);

        if (c.found_by_noop)
            platform_.AdvanceTimers(30000);
        else
            OnMainCommand(kCmdMenuSyst, gui::kClicked);
        platform_.DispatchPosted();
        // Nothing is ended yet: the session waits for its next command.
        EXPECT_EQ(win().GetText(kIdConnect), kCloseLabel);
        EXPECT_TRUE(win().IsEnabled(kIdRemoteReList));
        EXPECT_EQ(HistoryLinesWith("Connection to 127.0.0.1 lost"), 0);
        EXPECT_EQ(platform_.MessageBoxes().size(), boxes_before);

        platform_.AnswerMessageBox(c.answer);
        OnMainCommand(kCmdMenuPwd, gui::kClicked);

        const auto boxes = platform_.MessageBoxes();
        ASSERT_EQ(boxes.size(), boxes_before + 1);
        EXPECT_EQ(boxes.back().text, "Reconnect to 127.0.0.1?");
        EXPECT_EQ(boxes.back().title, "Tarnwick");
        EXPECT_EQ(boxes.back().flags & 0xF, gui::kMbYesNo);
        if (yes) {
            EXPECT_TRUE(session_.state.connected);
            EXPECT_EQ(win().GetText(kIdConnect), kCloseLabel);
            EXPECT_EQ(platform_.RunningTimers(), 1u);
            OnMainCommand(kCmdMenuLater, gui::kClicked);
        } else {
            EXPECT_EQ(session_.state.ctrl_skt, -1);
            EXPECT_FALSE(session_.state.connected);
            EXPECT_EQ(win().GetText(kIdConnect), kConnectLabel);
            EXPECT_FALSE(win().IsEnabled(kIdRemoteReList));
            EXPECT_EQ(MessageLine(MessageCount() - 1), "Connection to 127.0.0.1 lost");
            EXPECT_EQ(platform_.RunningTimers(), 0u);
            EXPECT_EQ(Count(server.commands(), "PWD"), 0);
        }
        EXPECT_EQ(server.connections_accepted(), yes ? 2u : 1u);
        EXPECT_TRUE(server.Completed());
    }
}

// The connect button still reads LATER while the session waits to
// reconnect: it, like the menu's LATER, ends the session without asking,
// and a local command neither asks nor ends it.
TEST_F(KeepAliveTest, LaterEndsAWaitingSessionWithoutAsking) {
    for (int command : {kIdConnect, kCmdMenuLater}) {
        SCOPED_TRACE(command);
        Script script = Login();
        script.push_back(Expect("NOOP", "421 Idle too long, closing."));
        fixtures::ScriptedFtpServer server(script);
        ClearMessageHistory();
        const size_t boxes_before = platform_.MessageBoxes().size();
        LogIn(server, 30);
        platform_.AdvanceTimers(30000);
        platform_.DispatchPosted();

        OnMainCommand(kIdLocalReList, gui::kClicked);
        EXPECT_EQ(win().GetText(kIdConnect), kCloseLabel);
        OnMainCommand(command, gui::kClicked);

        EXPECT_EQ(platform_.MessageBoxes().size(), boxes_before);
        EXPECT_EQ(session_.state.ctrl_skt, -1);
        EXPECT_EQ(win().GetText(kIdConnect), kConnectLabel);
        EXPECT_EQ(MessageLine(MessageCount() - 1), "Connection to 127.0.0.1 lost");
        EXPECT_EQ(server.connections_accepted(), 1u);
        EXPECT_TRUE(server.Completed());
    }
}

}  // namespace
