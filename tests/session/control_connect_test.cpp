/*
 * Tests how a control connection is opened and closed, and the words used when a socket call
 * fails. Scripted servers on the loopback address accept the connections, and the message log is
 * compared with the exact lines expected. One test closes a socket from inside the blocking hook
 * to show that this ends a wait going on in the same session.
 */
#include "common/message_log.h"
#include "fixtures/logged_lines.h"
#include "fixtures/scripted_ftp_server.h"
#include "platform/net/blocking_wait.h"
#include "platform/net/socket_calls.h"
#include "session/control_connection.h"
#include "session/session.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using fixtures::LoggedLines;
using fixtures::Send;
using fixtures::WasLogged;

// Switches debug messages on and empties the log, since the tests compare logged lines. The hook
// is global and is taken back after each test, including one that stopped at an ASSERT.
class ConnectTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDebugMessages(true);
        ClearMessageHistory();
    }
    void TearDown() override { net::SetBlockingHook(nullptr); }

    Session session_;
};

TEST_F(ConnectTest, ConnectsAndNotesTheAddresses) {
    // A dotted address, a short dotted form, and a name.
    for (const char* host : {"127.0.0.1", "127.1", "localhost"}) {
        SCOPED_TRACE(host);
        fixtures::ScriptedFtpServer one({Send("220 ready")});
        ClearMessageHistory();
        int sock = ConnectHost(session_, host, one.port(), "tcp");
        ASSERT_GE(sock, 0);
        std::vector<std::string> expected = {"- -", "connecting to 127.0.0.1 ...",
                                             "Connected to 127.0.0.1 port " + std::to_string(one.port())};
        // Where the system's hosts file gives localhost ::1 as well, that
        // address may be tried first and refused: the connect then ends
        // the same way, one attempt later.
        std::vector<net::Address> addresses;
        ASSERT_TRUE(net::ResolveHostAddresses(host, one.port(), &addresses));
        std::vector<std::string> logged = LoggedLines();
        if (addresses.size() > 1 && logged.size() > expected.size()) {
            EXPECT_EQ(logged.front(), expected.front());
            // Keeps the first line and the last two, dropping what an extra attempt logged between
            // them: of five lines, the first, fourth and fifth stay.
            logged.erase(logged.begin() + 1, logged.end() - 2);
        }
        EXPECT_EQ(logged, expected);
        EXPECT_EQ(ntohs(session_.state.server_addr.sin_port), one.port());
        EXPECT_EQ(session_.state.data_peer_addr.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
        // The peer for data connections is the server's own address with port 20, the standard FTP
        // data port, and not the port of the control connection.
        EXPECT_EQ(ntohs(session_.state.data_peer_addr.sin_port), 20);
        EXPECT_EQ(ReadReply(session_, sock), 2);
        EXPECT_EQ(CloseSocket(session_, sock), -1);
    }
}

TEST_F(ConnectTest, FailuresAreReportedInTheProgramsWords) {
    // Finds a port where nobody listens: binding to port 0 lets the system choose one,
    // LocalAddress reads it back, and after the close a connect to it is refused.
    int probe = net::Socket(SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_TRUE(net::Bind(probe, at));
    ASSERT_TRUE(net::LocalAddress(probe, &at));
    net::Close(probe);
    const int free_port = ntohs(at.sin_port);

    struct Case {
        const char* host;
        const char* protocol;
        std::string message;
    };
    const Case cases[] = {
        {"127.0.0.1", "tcp", "can't Link-UP to 127.0.0.1 - connection refused"},
        // Dotted by its look, so never looked up, and not a valid address.
        {"999.1.2.3", "tcp", "can't get \"999.1.2.3\" host entry"},
        // A digit first but a letter after the dot: a name to look up.
        {"1nosuchhost.invalid", "tcp", "can't get \"1nosuchhost.invalid\" host entry"},
        {"127.0.0.1", "xyzzy", "can't get \"xyzzy\" protocol entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ClearMessageHistory();
        EXPECT_EQ(ConnectHost(session_, c.host, free_port, c.protocol), -1);
        EXPECT_TRUE(WasLogged(c.message));
    }
}

TEST_F(ConnectTest, CloseSocket) {
    // -1 stands for no socket, so closing it does nothing and logs nothing.
    EXPECT_EQ(CloseSocket(session_, -1), -1);
    EXPECT_EQ(MessageCount(), 0);

    int fd = net::Socket(SOCK_STREAM, 0);
    // A successful close returns -1 and a failed one returns the descriptor unchanged. Callers can
    // therefore store the result back into their socket variable, as the other tests do.
    EXPECT_EQ(CloseSocket(session_, fd), -1);
    EXPECT_TRUE(WasLogged("[" + std::to_string(fd) + "] Socket closed."));

    ClearMessageHistory();
    EXPECT_EQ(CloseSocket(session_, 9999), 9999);
    EXPECT_EQ(LoggedLines(), (std::vector<std::string>{"closesocket: descriptor is not a socket",
                                                       "[9999] Failed to close socket."}));
}

// The hook captures nothing, so it reaches its socket and session through these two globals.
int g_to_close = -1;
// The session whose wait the hook ends.
Session* g_hooked_session = nullptr;

TEST_F(ConnectTest, CloseFromInsideTheHookCancelsTheWait) {
    // The server waits for a command that is not sent, so the read below would get no reply and
    // can end early only through the hook.
    fixtures::ScriptedFtpServer server({fixtures::Expect("NEVER")});
    int sock = ConnectHost(session_, server.host(), server.port(), "tcp");
    ASSERT_GE(sock, 0);
    g_to_close = net::Socket(SOCK_STREAM, 0);
    g_hooked_session = &session_;
    net::SetBlockingHook([] {
        // Closes a spare socket, not the one being read. The result is -1 after the first call, so
        // later calls of the hook have nothing left to close.
        g_to_close = CloseSocketEndingWait(*g_hooked_session, g_to_close);
        return false;
    });
    ClearMessageHistory();
    // A cancelled wait reads as 421, the same code as a connection that the server ends.
    EXPECT_EQ(ReadReplyLine(session_, sock), 421);
    EXPECT_TRUE(session_.state.aborted);
    EXPECT_EQ(g_to_close, -1);
    EXPECT_TRUE(WasLogged("rl-recv: Blocking call cancelled"));
    net::SetBlockingHook(nullptr);
    CloseSocket(session_, sock);
}

TEST(SocketErrorText, TableAndFallback) {
    Session session;
    struct Case {
        int code;
        const char* text;
    };
    // Codes 11001 and 11002 share one text, and a code without a text of its own, here 10058,
    // becomes "error" and its number.
    const Case cases[] = {
        {10004, "Blocking call cancelled"},
        {10061, "connection refused"},
        {11001, "Host not found or server failure"},
        {11002, "Host not found or server failure"},
        {11004, "Valid name, no data record for type"},
        {10058, "error 10058"},
    };
    for (const Case& c : cases) EXPECT_STREQ(SocketErrorText(c.code), c.text);
    char buffer[126];
    // With a buffer the text is written there and the buffer itself is returned.
    EXPECT_EQ(SocketErrorText(10054, buffer), buffer);
    EXPECT_STREQ(buffer, "connection reset");

    ClearMessageHistory();
    ReportSocketError(session, "send", 10053);
    // Without the name of a call, the text is logged alone, with no prefix and no colon.
    ReportSocketError(session, nullptr, 10060);
    EXPECT_EQ(LoggedLines(), (std::vector<std::string>{"send: connection aborted", "connection timed out"}));
}

}  // namespace
