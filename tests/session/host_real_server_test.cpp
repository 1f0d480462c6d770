/*
 * Runs the host detection against real FTP servers instead of scripted replies. One connection
 * goes through the greeting, the login, DetectHostType, a NOOP and a QUIT in that order, and the
 * same test runs once for each server kind.
 */
#include "fixtures/real_ftp_server.h"
#include "session/control_connection.h"
#include "session/host_types.h"
#include "session/session.h"

#include <gtest/gtest.h>

namespace {

using fixtures::RealServerKind;

class RealServerDetect : public ::testing::TestWithParam<RealServerKind> {};

TEST_P(RealServerDetect, GreetingLoginAndDetection) {
    auto server = fixtures::StartRealFtpServer(GetParam());
    Session session;
    session.profile.timeout = 30;

    int sock = ConnectHost(session, server->host(), server->port(), "tcp");
    ASSERT_GE(sock, 0);
    session.state.greeting_detect = true;
    EXPECT_EQ(ReadReply(session, sock), 2);
    EXPECT_EQ(session.state.last_code, 220);
    session.state.greeting_detect = false;
    // Neither server's greeting matches a banner rule, so the type must still be automatic here;
    // otherwise detection below would skip SYST.
    EXPECT_EQ(session.profile.host_type, 6000);

    // SendCommand returns the first digit of the reply code: 3 means the server wants the password
    // next, 2 means done.
    EXPECT_EQ(SendCommand(session, sock, "USER %s", server->user().c_str()), 3);
    EXPECT_EQ(SendCommand(session, sock, "PASS %s", server->password().c_str()), 2);

    DetectHostType(session, sock);
    // Both servers must come out as standard UNIX with all four commands offered.
    EXPECT_EQ(session.profile.host_type, 6010);
    EXPECT_TRUE(session.state.can_mkd);
    EXPECT_TRUE(session.state.can_rmd);
    EXPECT_TRUE(session.state.can_rnfr);
    EXPECT_TRUE(session.state.can_dele);
    EXPECT_TRUE(session.state.host_detected);

    // The connection is still in step: the next reply is the next command's.
    EXPECT_EQ(SendCommand(session, sock, "NOOP"), 2);
    EXPECT_EQ(session.state.last_code, 200);
    EXPECT_EQ(SendCommand(session, sock, "QUIT"), 2);
    CloseSocket(session, sock);
}

INSTANTIATE_TEST_SUITE_P(Servers, RealServerDetect,
                         ::testing::Values(RealServerKind::Pyftpdlib, RealServerKind::Vsftpd),
                         [](const auto& info) { return std::string(fixtures::RealServerName(info.param)); });

}  // namespace
