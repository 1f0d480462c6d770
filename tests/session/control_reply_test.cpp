/*
 * Tests how replies are read from the control connection: one or several lines, split over
 * packets, overlong, cut off by the server, or two in one packet. Scripted servers send the raw
 * bytes, and the tests check the returned class, the last code, the kept line and the log.
 * ReadReply is built up from lines, while ReadReplyLine shows what a single read gives.
 */
#include "common/message_log.h"
#include "fixtures/logged_lines.h"
#include "fixtures/scripted_ftp_server.h"
#include "platform/net/socket_calls.h"
#include "session/control_connection.h"
#include "session/session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <vector>

namespace {

using fixtures::Expect;
using fixtures::LoggedLines;
using fixtures::Send;
using std::chrono::milliseconds;

class ReplyTest : public ::testing::Test {
protected:
    void SetUp() override { SetDebugMessages(true); }
    // CloseSocket accepts -1, so this also holds for tests that never connected or have already
    // closed.
    void TearDown() override { sock_ = CloseSocket(session_, sock_); }

    // Connects to the server, then starts the log afresh.
    void Connect(const fixtures::ScriptedFtpServer& server) {
        // The greeting is not read here: what the script sends first is the very text under test.
        sock_ = ConnectHost(session_, server.host(), server.port(), "tcp");
        ASSERT_GE(sock_, 0);
        ClearMessageHistory();
    }

    Session session_;
    int sock_ = -1;
};

struct ReplyCase {
    const char* name;
    std::string wire;
    std::vector<size_t> split;
    // The first digit of the final code, so 331 gives 3.
    int reply_class;
    int code;
    const char* last_line;
    // Each line of a reply is logged by itself, so this is also the number of lines read.
    size_t lines;
};

// A reply that opens with a code and a dash runs until the same code followed by a blank. So "200
// inner" does not end a 220 reply, and "250-b" does not end a 250 one. A line without a code ahead
// of the first coded one is passed over.
TEST_F(ReplyTest, WholeReplies) {
    const ReplyCase cases[] = {
        {"single line", "230 ok \r\n", {}, 2, 230, "230 ok", 1},
        {"inner lines of other codes",
         "220-hello\r\n200 inner\r\n   text\r\n220 done\r\n",
         {},
         2,
         220,
         "220 done",
         4},
        {"first line without code", "welcome\r\n331 password\r\n", {}, 3, 331, "331 password", 2},
        {"inner line with the code and a dash", "250-a\r\n250-b\r\n250 c\r\n", {}, 2, 250, "250 c", 3},
        {"line split over packets", "550 no such file\r\n", {2, 7, 12}, 5, 550, "550 no such file", 1},
        {"bare line feeds", "220-a\n220 b\n", {}, 2, 220, "220 b", 2},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::ScriptedFtpServer server({Send("").Raw(c.wire).Split(c.split, milliseconds{20})});
        Connect(server);
        // Cleared so that a code from the case before cannot pass for this one's.
        session_.state.last_code = 0;
        EXPECT_EQ(ReadReply(session_, sock_), c.reply_class);
        EXPECT_EQ(session_.state.last_code, c.code);
        EXPECT_STREQ(session_.state.reply_line, c.last_line);
        EXPECT_EQ(LoggedLines().size(), c.lines);
        EXPECT_EQ(session_.state.busy, 0);
        EXPECT_FALSE(session_.state.aborted);
        sock_ = CloseSocket(session_, sock_);
    }
}

TEST_F(ReplyTest, SecondReplyOfOnePacketComesFromPendingText) {
    fixtures::ScriptedFtpServer server({Send("").Raw("331 need password\r\n230 logged in\r\n")});
    Connect(server);
    // Both replies have left the server before the first read, so the second can be taken from
    // what that read left over.
    ASSERT_TRUE(server.WaitUntilDone());
    EXPECT_EQ(ReadReply(session_, sock_), 3);
    EXPECT_EQ(session_.state.last_code, 331);
    // Nothing more can come from the network: the next reply is pending.
    ASSERT_TRUE(net::Shutdown(sock_, SHUT_RD));
    EXPECT_EQ(ReadReply(session_, sock_), 2);
    EXPECT_EQ(session_.state.last_code, 230);
    EXPECT_STREQ(session_.state.reply_line, "230 logged in");
}

TEST_F(ReplyTest, OverlongLineComesInPiecesWithNothingLost) {
    const std::string text(2000, 'x');
    fixtures::ScriptedFtpServer server({Send("").Raw(text + "\r\n").Split({1023}, milliseconds{20})});
    Connect(server);
    std::string joined;
    int pieces = 0;
    // The limit of ten pieces ends the loop if reads stop bringing text.
    while (joined.size() < text.size() && pieces < 10) {
        // A line without a reply code reads as 0, and so does each piece of it. At most 1023
        // characters fit in one piece, so 2000 need at least two.
        EXPECT_EQ(ReadReplyLine(session_, sock_), 0);
        size_t n = strlen(session_.state.reply_line);
        EXPECT_LE(n, 1023u);
        EXPECT_GT(n, 0u);
        joined += session_.state.reply_line;
        ++pieces;
    }
    EXPECT_EQ(joined, text);
    EXPECT_GE(pieces, 2);
}

TEST_F(ReplyTest, ServerClosingMidReplyCountsAsLost) {
    const std::string wire = "220-first line\r\n220 partial";
    // The connection ends after "partial", with no line end. The unfinished line is still logged,
    // but it does not complete the reply although it starts with the code and a blank.
    fixtures::ScriptedFtpServer server({Send("").Raw(wire).CloseAfter(wire.size())});
    Connect(server);
    // The loss is reported as code 421, hence class 4.
    EXPECT_EQ(ReadReply(session_, sock_), 4);
    EXPECT_EQ(session_.state.last_code, 421);
    EXPECT_TRUE(session_.state.aborted);
    EXPECT_EQ(session_.state.busy, 0);
    auto lines = LoggedLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "220 partial");
    // The socket stays open until the user closes the session.
    EXPECT_NE(fcntl(sock_, F_GETFD), -1);
    // A later read on the dead connection is lost again.
    EXPECT_EQ(ReadReplyLine(session_, sock_), 421);
}

TEST_F(ReplyTest, NoSocketReadsNothing) {
    ClearMessageHistory();
    // Reading without a socket gives 0 and leaves the log empty.
    EXPECT_EQ(ReadReplyLine(session_, -1), 0);
    EXPECT_EQ(ReadReply(session_, -1), 0);
    EXPECT_EQ(MessageCount(), 0);
}

}  // namespace
