#include "common/message_log.h"
#include "common/program_options.h"
#include "fixtures/logged_lines.h"
#include "fixtures/scripted_ftp_server.h"
#include "platform/net/blocking_wait.h"
#include "session/control_connection.h"
#include "session/session.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using fixtures::Expect;
using fixtures::LoggedLines;
using fixtures::Send;
using fixtures::WasLogged;
using std::chrono::milliseconds;

// Every distinct value of the tick count of the session waiting, as the
// hook saw it change.
std::vector<unsigned> g_ticks_seen;
const Session* g_waiting_session = nullptr;

void RecordTicks() {
    unsigned now = g_waiting_session->state.timeout_ticks;
    if (g_ticks_seen.empty() || g_ticks_seen.back() != now) g_ticks_seen.push_back(now);
}

bool RecordingHook() {
    RecordTicks();
    bool handled = BlockingHook();
    RecordTicks();
    return handled;
}

class TimeoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_tick_ = g_options.timeout_tick_ms;
        g_ticks_seen.clear();
        g_waiting_session = &session_;
        net::SetBlockingHook(RecordingHook);
    }
    void TearDown() override {
        net::SetBlockingHook(nullptr);
        g_options.timeout_tick_ms = saved_tick_;
        sock_ = CloseSocket(session_, sock_);
    }
    void Connect(const fixtures::ScriptedFtpServer& server) {
        sock_ = ConnectHost(session_, server.host(), server.port(), "tcp");
        ASSERT_GE(sock_, 0);
        ClearMessageHistory();
    }
    Session session_;
    int saved_tick_ = 5000;
    int sock_ = -1;
};

TEST_F(TimeoutTest, SilenceFiresAfterTimeoutOverFiveTicks) {
    struct Case {
        int timeout;
        std::vector<unsigned> ticks;
    };
    const Case cases[] = {
        {1, {1, 0}},  // under 5 s: one tick rather than a count that wraps
        {4, {1, 0}}, {5, {1, 0}}, {9, {1, 0}}, {10, {2, 1, 0}}, {17, {3, 2, 1, 0}},
    };
    g_options.timeout_tick_ms = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeout);
        fixtures::ScriptedFtpServer server({Expect("NEVER")});
        Connect(server);
        session_.profile.timeout = c.timeout;
        g_ticks_seen.clear();
        EXPECT_EQ(ReadReply(session_, sock_), 4);
        EXPECT_EQ(session_.state.last_code, 421);
        EXPECT_TRUE(session_.state.aborted);
        EXPECT_EQ(g_ticks_seen, c.ticks);
        auto lines = LoggedLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Timer cancelled blocking call");
        EXPECT_EQ(lines[1], "rl-recv: Blocking call cancelled");
        sock_ = CloseSocket(session_, sock_);
    }
}

// Text of count lines ("220-more" ... then "220 end"), cut into packets at
// each line's end or every few bytes.
fixtures::Step Trickle(const std::string& text, std::size_t every, milliseconds pause) {
    std::vector<std::size_t> cuts;
    for (std::size_t at = every; at < text.size(); at += every) cuts.push_back(at);
    return Send("").Raw(text).Split(cuts, pause);
}

std::string ContinuationLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "220-more\r\n";
    return text + "220 end\r\n";
}

TEST_F(TimeoutTest, TheTimeOutBoundsTheWholeReply) {
    // Two ticks of 50 ms; each reply takes far longer in all, while no gap
    // comes near the time-out.
    struct Case {
        const char* name;
        fixtures::Step step;
    };
    const Case cases[] = {
        {"one line in pieces", Trickle("220 slowly coming, very slowly indeed\r\n", 2, milliseconds{30})},
        {"continuation lines sent fast", Trickle(ContinuationLines(60), 10, milliseconds{10})},
        {"continuation lines sent slowly", Trickle(ContinuationLines(12), 10, milliseconds{60})},
        // Every wait ends within a slice: the hook and the time-out must
        // run all the same.
        {"one byte at a time, faster than a slice", Trickle(ContinuationLines(30), 1, milliseconds{5})},
    };
    g_options.timeout_tick_ms = 50;
    session_.profile.timeout = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::ScriptedFtpServer server({c.step});
        Connect(server);
        EXPECT_EQ(ReadReply(session_, sock_), 4);
        EXPECT_EQ(session_.state.last_code, 421);
        EXPECT_TRUE(WasLogged("Timer cancelled blocking call"));
        sock_ = CloseSocket(session_, sock_);
    }
}

}  // namespace
