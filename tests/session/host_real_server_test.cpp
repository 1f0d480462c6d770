#include "fixtures/real_ftp_server.h"
#include "session/control_connection.h"
#include "session/host_types.h"
#include "session/session_state.h"

#include <gtest/gtest.h>

namespace {

using fixtures::RealServerKind;

class RealServerDetect : public ::testing::TestWithParam<RealServerKind> {};

TEST_P(RealServerDetect, GreetingLoginAndDetection) {
    auto server = fixtures::StartRealFtpServer(GetParam());
    g_live_profile = SessionProfile{};
    g_live_profile.timeout = 30;
    ResetSession();

    int sock = ConnectHost(g_default_session, server->host(), server->port(), "tcp");
    ASSERT_GE(sock, 0);
    g_session.greeting_detect = true;
    EXPECT_EQ(ReadReply(g_default_session, sock), 2);
    EXPECT_EQ(g_session.last_code, 220);
    g_session.greeting_detect = false;
    EXPECT_EQ(g_live_profile.host_type, 6000);

    EXPECT_EQ(SendCommand(g_default_session, sock, "USER %s", server->user().c_str()), 3);
    EXPECT_EQ(SendCommand(g_default_session, sock, "PASS %s", server->password().c_str()), 2);

    DetectHostType(g_default_session, sock);
    EXPECT_EQ(g_live_profile.host_type, 6010);
    EXPECT_TRUE(g_session.can_mkd);
    EXPECT_TRUE(g_session.can_rmd);
    EXPECT_TRUE(g_session.can_rnfr);
    EXPECT_TRUE(g_session.can_dele);
    EXPECT_TRUE(g_session.host_detected);

    // The connection is still in step: the next reply is the next command's.
    EXPECT_EQ(SendCommand(g_default_session, sock, "NOOP"), 2);
    EXPECT_EQ(g_session.last_code, 200);
    EXPECT_EQ(SendCommand(g_default_session, sock, "QUIT"), 2);
    CloseSocket(g_default_session, sock);
}

INSTANTIATE_TEST_SUITE_P(Servers, RealServerDetect,
                         ::testing::Values(RealServerKind::Pyftpdlib, RealServerKind::Vsftpd),
                         [](const auto& info) { return std::string(fixtures::RealServerName(info.param)); });

}  // namespace
