/*
 * Logs in to real FTP servers twice in a row with one session: first as a user with a password,
 * then anonymously from a profile loaded out of the settings file. A PWD after each login shows
 * that the server accepted it.
 */
#include "fixtures/real_ftp_server.h"
#include "session/login_fixture.h"

namespace {

using fixtures::RealServerKind;

class LoginRealServerTest : public LoginTest, public testing::WithParamInterface<RealServerKind> {};

TEST_P(LoginRealServerTest, LogsInWithPasswordAndAnonymously) {
    auto server = fixtures::StartRealFtpServer(GetParam());

    Aim(server->host(), server->port(), server->user().c_str(), server->password().c_str());
    ASSERT_GE(Run(), 0) << server->name();
    EXPECT_TRUE(session_->state.connected);
    EXPECT_EQ(SendCommand(*session_, sock_, "PWD"), 2);
    EXPECT_EQ(SendCommand(*session_, sock_, "QUIT"), 2);
    sock_ = CloseSocket(*session_, sock_);
    // Login refuses to start while connected is set, and closing the socket here is followed by
    // clearing the flag by hand, so the second Run can go ahead.
    session_->state.connected = false;

    // An anonymous profile's password is the e-mail address, filled in
    // when the profile is loaded.
    g_options.mailaddr = "tester@example.com";
    IniWriteString("anon", "HOST", server->host());
    IniWriteString("anon", "UID", "anonymous");
    std::snprintf(session_->profile.name, sizeof session_->profile.name, "anon");
    LoadSessionProfile(session_->profile);
    // The stored profile holds only a host and a user, so the server's port is filled in after
    // loading, not before.
    session_->profile.port = server->port();
    EXPECT_STREQ(session_->profile.password, "tester@example.com");
    ASSERT_GE(Run(), 0) << server->name();
    EXPECT_EQ(SendCommand(*session_, sock_, "PWD"), 2);
    // The log was not cleared between the logins, so this covers the first one too.
    EXPECT_FALSE(AnyLogLineContains(server->password()));
}

INSTANTIATE_TEST_SUITE_P(Servers, LoginRealServerTest,
                         testing::Values(RealServerKind::Pyftpdlib, RealServerKind::Vsftpd),
                         [](const auto& info) { return std::string(fixtures::RealServerName(info.param)); });

}  // namespace
