/*
 * Tests connecting to IPv6 addresses and to names that have several addresses. ConnectHost takes a
 * literal address, while ConnectToAddresses is given a ready list and works through it in order
 * until one address accepts. The tests follow this mainly through the log lines, so the debug
 * messages are switched on and the history is cleared before each test.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "common/message_log.h"
#include "fixtures/ipv6_loopback.h"
#include "fixtures/logged_lines.h"
#include "fixtures/scripted_ftp_server.h"
#include "platform/net/blocking_wait.h"
#include "platform/net/socket_calls.h"
#include "session/control_connection.h"
#include "session/session.h"

namespace {

using fixtures::LoggedLines;
using fixtures::Send;

class Ipv6ConnectTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDebugMessages(true);
        ClearMessageHistory();
    }
    Session session_;
};

// A port nothing listens on, on either loopback address.
int FreePort() {
    // Binding with port zero lets the system pick a free port, which is then read back. The socket
    // is closed without ever listening, so a later connection to that port is refused.
    int probe = net::Socket(AF_INET6, SOCK_STREAM, 0);
    net::Address at{};
    at.sin_family = AF_INET6;
    net::Bind(probe, at);
    net::LocalAddress(probe, &at);
    net::Close(probe);
    return static_cast<int>(net::PortOf(at));
}

// Resolving a numeric text needs no name service. If it fails, at(0) throws and the test ends
// there instead of going on with a bad address.
net::Address Numeric(const char* text, int port) {
    std::vector<net::Address> found;
    EXPECT_TRUE(net::ResolveHostAddresses(text, port, &found));
    return found.at(0);
}

TEST_F(Ipv6ConnectTest, LiteralAddressesConnect) {
    TW_SKIP_WITHOUT_IPV6_LOOPBACK();
    // The three spellings, bare, in brackets and written out in full, must all be logged in the
    // short form ::1.
    for (const char* host : {"::1", "[::1]", "0:0:0:0:0:0:0:1"}) {
        SCOPED_TRACE(host);
        fixtures::ScriptedFtpServer server({Send("220 ready")}, fixtures::Loopback::V6);
        ClearMessageHistory();
        int sock = ConnectHost(session_, host, server.port(), "tcp");
        ASSERT_GE(sock, 0);
        std::vector<std::string> expected = {"- -", "connecting to ::1 ...",
                                             "Connected to ::1 port " + std::to_string(server.port())};
        EXPECT_EQ(LoggedLines(), expected);
        EXPECT_EQ(session_.state.server_addr.sin_family, AF_INET6);
        // The peer address for data connections is prepared at connect time and uses port 20, the
        // FTP data port, not the port of the control connection.
        EXPECT_EQ(net::PortOf(session_.state.data_peer_addr), 20u);
        EXPECT_EQ(ReadReply(session_, sock), 2);
        // CloseSocket returns -1, so a caller can assign the result to its socket variable and
        // mark it closed in one step.
        EXPECT_EQ(CloseSocket(session_, sock), -1);
    }
}

// A name with several addresses: each is tried in turn, the failures are
// logged with the address tried, and the one that answered is named.
TEST_F(Ipv6ConnectTest, TriesEachAddressUntilOneAnswers) {
    TW_SKIP_WITHOUT_IPV6_LOOPBACK();
    fixtures::ScriptedFtpServer server({Send("220 ready")});
    const int port = server.port();
    const std::vector<net::Address> addresses = {Numeric("::1", port), Numeric("127.0.0.1", port)};
    ClearMessageHistory();
    int sock = ConnectToAddresses(session_, "both.example", addresses, SOCK_STREAM, 6);
    ASSERT_GE(sock, 0);
    const std::vector<std::string> logged = LoggedLines();
    // The size is asserted before the lines are indexed. A failed attempt takes up several lines,
    // which is why the second "connecting" line is at index 3.
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged[0], "connecting to ::1 ...");
    EXPECT_EQ(logged[1], "can't Link-UP to ::1 - connection refused");
    EXPECT_EQ(logged[3], "connecting to 127.0.0.1 ...");
    EXPECT_EQ(logged[4], "Connected to 127.0.0.1 port " + std::to_string(port));
    EXPECT_EQ(session_.state.server_addr.sin_family, AF_INET);
    EXPECT_EQ(ReadReply(session_, sock), 2);
    EXPECT_EQ(CloseSocket(session_, sock), -1);
}

// Every refused address is logged by its number, and the final failure is reported once more under
// the host name. The result is then -1.
TEST_F(Ipv6ConnectTest, WhenNoAddressAnswersTheLastFailureNamesTheHost) {
    TW_SKIP_WITHOUT_IPV6_LOOPBACK();
    const int port = FreePort();
    const std::vector<net::Address> addresses = {Numeric("::1", port), Numeric("127.0.0.1", port)};
    EXPECT_EQ(ConnectToAddresses(session_, "both.example", addresses, SOCK_STREAM, 6), -1);
    EXPECT_TRUE(fixtures::WasLogged("can't Link-UP to ::1 - connection refused"));
    EXPECT_TRUE(fixtures::WasLogged("can't Link-UP to both.example - connection refused"));
}

}  // namespace
