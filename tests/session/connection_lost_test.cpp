/*
 * Plays three scripted servers against the same two commands, NOOP and then PWD, and checks when
 * the session counts its connection as lost. A 421 or a dropped connection ends it, while a late
 * reply leaves it in use. The seam records what the window is told, and the server records what
 * really reached the wire.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "common/message_log.h"
#include "common/program_options.h"
#include "fixtures/logged_lines.h"
#include "fixtures/recording_seam.h"
#include "fixtures/scripted_ftp_server.h"
#include "platform/net/blocking_wait.h"
#include "session/control_connection.h"
#include "session/session.h"

namespace {

using fixtures::Expect;
using fixtures::Send;
using std::chrono::milliseconds;

// The session's control connection meets a server that ends it, or one
// that is only slow: only the first is a lost connection, reported to the
// window once, with nothing sent on it after.
TEST(ConnectionLostTest, OnlyAnEndedConnectionIsLost) {
    struct Case {
        const char* name;
        fixtures::Script script;
        bool lost;
        std::vector<std::string> wire;
    };
    const Case cases[] = {
        {"421 from the server",
         {Send("220 hi"), Expect("NOOP", "421 Service closing").StallUntilClose()},
         true,
         {"NOOP"}},
        {"closed", {Send("220 hi"), Expect("NOOP").Drop()}, true, {"NOOP"}},
        {"the reply time-out",
         {Send("220 hi"), Expect("NOOP", "200 late").Stall(milliseconds{500}), Expect("PWD", "257 \"/\"")},
         false,
         {"NOOP", "PWD"}},
    };
    fixtures::RecordingSeam seam;
    InstallReports(&seam);
    InstallQuestions(&seam);
    net::SetBlockingHook(BlockingHook);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Options are global, so each case starts again from the defaults. The short tick and
        // time-out set below make the 500 ms stall outlast the wait for the reply.
        g_options = ProgramOptions{};
        g_options.timeout_tick_ms = 50;
        Session session;
        session.profile.timeout = 1;
        fixtures::ScriptedFtpServer server(c.script);
        session.state.ctrl_skt = ConnectControl(session, server.host(), server.port());
        ASSERT_GE(session.state.ctrl_skt, 0);
        ASSERT_EQ(ReadReply(session, session.state.ctrl_skt), 2);
        session.state.connected = true;
        // The seam is shared by the three cases and keeps its lines, so only those added after
        // this point count for the current one.
        const std::size_t seam_lines = seam.Lines().size();
        ClearMessageHistory();

        // Class 4 comes back in all three cases, so the return value alone does not tell a lost
        // connection from a slow one; state.lost does.
        EXPECT_EQ(SendCommand(session, session.state.ctrl_skt, "NOOP"), 4);
        int pwd = SendCommand(session, session.state.ctrl_skt, "PWD");

        EXPECT_EQ(session.state.lost, c.lost);
        EXPECT_EQ(session.state.connected, !c.lost);
        auto lines = seam.Lines();
        EXPECT_EQ(std::count(lines.begin() + seam_lines, lines.end(), "connection lost"), c.lost ? 1 : 0);
        if (c.lost) {
            // 0 means that nothing was sent, and PWD does not reach the log either.
            EXPECT_EQ(pwd, 0);
            EXPECT_FALSE(fixtures::WasLogged("PWD"));
        }
        // The 421 script stalls until the client closes, so the socket has to go before the server
        // is asked whether its script is completed.
        session.state.ctrl_skt = CloseSocket(session, session.state.ctrl_skt);
        EXPECT_TRUE(server.Completed());
        EXPECT_EQ(server.commands(), c.wire);
    }
    net::SetBlockingHook(nullptr);
    InstallReports(nullptr);
    InstallQuestions(nullptr);
}

}  // namespace
