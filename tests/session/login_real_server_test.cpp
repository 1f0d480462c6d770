#include "fixtures/real_ftp_server.h"
#include "session/login_fixture.h"

namespace {

using fixtures::RealServerKind;

class LoginRealServerTest : public LoginTest, public testing::WithParamInterface<RealServerKind> {};

TEST_P(LoginRealServerTest, LogsInWithPasswordAndAnonymously) {
    auto server = fixtures::StartRealFtpServer(GetParam());

    Aim(server->host(), server->port(), server->user().c_str(), server->password().c_str());
    ASSERT_GE(Run(), 0) << server->name();
    EXPECT_TRUE(g_session.connected);
    EXPECT_EQ(SendCommand(g_default_session, sock_, "PWD"), 2);
    EXPECT_EQ(SendCommand(g_default_session, sock_, "QUIT"), 2);
    sock_ = CloseSocket(g_default_session, sock_);
    g_session.connected = false;

    // An anonymous profile's password is the e-mail address, filled in
    // when the profile is loaded.
    g_options.mailaddr = "tester@example.com";
    IniWriteString("anon", "HOST", server->host());
    IniWriteString("anon", "UID", "anonymous");
    std::snprintf(g_live_profile.name, sizeof g_live_profile.name, "anon");
    LoadSessionProfile(g_live_profile);
    g_live_profile.port = server->port();
    EXPECT_STREQ(g_live_profile.password, "tester@example.com");
    ASSERT_GE(Run(), 0) << server->name();
    EXPECT_EQ(SendCommand(g_default_session, sock_, "PWD"), 2);
    EXPECT_FALSE(AnyLogLineContains(server->password()));
}

INSTANTIATE_TEST_SUITE_P(Servers, LoginRealServerTest,
                         testing::Values(RealServerKind::Pyftpdlib, RealServerKind::Vsftpd),
                         [](const auto& info) { return std::string(fixtures::RealServerName(info.param)); });

}  // namespace
