#include "common/message_log.h"
#include "common/program_options.h"
#include "fixtures/logged_lines.h"
#include "fixtures/scripted_ftp_server.h"
#include "platform/net/blocking_wait.h"
#include "session/control_connection.h"
#include "session/session_state.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using fixtures::LoggedLines;
using fixtures::WasLogged;
using fixtures::Expect;
using fixtures::Send;
using std::chrono::milliseconds;

// Every distinct value of the tick count, as the hook saw it change.
std::vector<unsigned> g_ticks_seen;

void RecordTicks()
{
    unsigned now = g_session.timeout_ticks;
    if (g_ticks_seen.empty() || g_ticks_seen.back() != now)
        g_ticks_seen.push_back(now);
}

bool RecordingHook()
{
    RecordTicks();
    bool handled = BlockingHook();
    RecordTicks();
    return handled;
}

class TimeoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_tick_ = g_options.timeout_tick_ms;
        g_live_profile = SessionProfile{};
        ResetSession();
        g_ticks_seen.clear();
        net::SetBlockingHook(RecordingHook);
    }
    void TearDown() override
    {
        net::SetBlockingHook(nullptr);
        g_options.timeout_tick_ms = saved_tick_;
        sock_ = CloseSocket(sock_);
    }
    void Connect(const fixtures::ScriptedFtpServer& server)
    {
        sock_ = ConnectHost(server.host(), server.port(), "tcp");
        ASSERT_GE(sock_, 0);
        ClearMessageHistory();
    }
    int saved_tick_ = 5000;
    int sock_ = -1;
};

TEST_F(TimeoutTest, SilenceFiresAfterTimeoutOverFiveTicks)
{
    struct Case { int timeout; std::vector<unsigned> ticks; };
    const Case cases[] = {
        {5, {1, 0}},
        {9, {1, 0}},
        {10, {2, 1, 0}},
        {17, {3, 2, 1, 0}},
    };
    g_options.timeout_tick_ms = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeout);
        fixtures::ScriptedFtpServer server({Expect("NEVER")});
        Connect(server);
        g_live_profile.timeout = c.timeout;
        g_ticks_seen.clear();
        EXPECT_EQ(ReadReply(sock_), 4);
        EXPECT_EQ(g_session.last_code, 421);
        EXPECT_TRUE(g_session.aborted);
        EXPECT_EQ(g_ticks_seen, c.ticks);
        auto lines = LoggedLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Timer cancelled blocking call");
        EXPECT_EQ(lines[1], "rl-recv: Blocking call cancelled");
        sock_ = CloseSocket(sock_);
    }
}

TEST_F(TimeoutTest, BelowFiveSecondsThereIsNoTimeout)
{
    g_options.timeout_tick_ms = 5;
    g_live_profile.timeout = 3;
    fixtures::ScriptedFtpServer server({Send("220 late").Stall(milliseconds{150})});
    Connect(server);
    EXPECT_EQ(ReadReply(sock_), 2);
    EXPECT_FALSE(WasLogged("Timer cancelled blocking call"));
    // The count wrapped on the first tick.
    ASSERT_GE(g_ticks_seen.size(), 2u);
    EXPECT_EQ(g_ticks_seen[0], 0u);
    EXPECT_EQ(g_ticks_seen[1], UINT_MAX);
}

TEST_F(TimeoutTest, EveryChunkRestartsTheCount)
{
    // Two ticks of 250 ms; the line comes in eight pieces 100 ms apart, more
    // than the time-out in all, and each gap far from two ticks so that a
    // busy machine does not fire it.
    g_options.timeout_tick_ms = 250;
    g_live_profile.timeout = 10;
    fixtures::ScriptedFtpServer server(
        {Send("").Raw("220 slowly coming\r\n").Split({2, 4, 6, 8, 10, 12, 14}, milliseconds{100})});
    Connect(server);
    EXPECT_EQ(ReadReply(sock_), 2);
    EXPECT_STREQ(g_session.reply_line, "220 slowly coming");
}

}  // namespace
