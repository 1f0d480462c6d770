#include <sys/stat.h>

#include "fixtures/real_ftp_server.h"
#include "fixtures/scripted_ftp_server.h"
#include "fixtures/test_certificates.h"
#include "fixtures/wire_recorder.h"
#include "platform/tls/trusted_certificates.h"
#include "session/login_fixture.h"
#include "session/secure_connection.h"

namespace {

using fixtures::Expect;
using fixtures::ScriptedFtpServer;
using fixtures::Send;

class TlsLoginTest : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        // Trusted from this program's first handshake on.
        fixtures::TestAuthorityFile();
    }
    void TearDown() override
    {
        SetCertificatePrompt(nullptr);
        unsetenv("XDG_CONFIG_HOME");
        LoginTest::TearDown();
    }
};

// How each mode meets a server that has no TLS, or claims to and then
// does not speak it: the user's name and password go out only where the
// profile allows them in clear.
TEST_F(TlsLoginTest, ServerWithoutTls)
{
    struct Case {
        const char* name;
        int tls;
        fixtures::Script script;
        bool logged_in;
        std::vector<std::string> wire;
        const char* logged;
    };
    const Case cases[] = {
        {"no TLS: the sequence of old", kTlsNone,
         {Send("220 ready"), Expect("USER joe", "331 Password"), Expect("PASS pw", "230 In")},
         true, {"USER joe", "PASS pw"}, nullptr},
        {"if offered: refused, goes on in clear", kTlsIfOffered,
         {Send("220 ready"), Expect("AUTH TLS", "502 Not implemented"), Expect("USER joe", "331 Password"),
          Expect("PASS pw", "230 In")},
         true, {"AUTH TLS", "USER joe", "PASS pw"}, "AUTH TLS refused: the session goes on in clear"},
        {"required: refused, ends", kTlsRequired,
         {Send("220 ready"), Expect("AUTH TLS", "500 Unknown command")},
         false, {"AUTH TLS"}, "127.0.0.1 offers no TLS, so quitting"},
        {"required: accepted but not spoken", kTlsRequired,
         {Send("220 ready"), Expect("AUTH TLS", "234 Go ahead")},
         false, {"AUTH TLS"}, nullptr},
        {"required: silent in the handshake", kTlsRequired,
         {Send("220 ready"), Expect("AUTH TLS", "234 Go ahead").StallUntilClose()},
         false, {"AUTH TLS"}, "Timer cancelled blocking call"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ScriptedFtpServer server(c.script);
        Aim(server.host(), server.port(), "joe", "pw");
        g_live_profile.tls = c.tls;
        EXPECT_EQ(Run() >= 0, c.logged_in);
        // A handshake the server took for commands is not one of them.
        std::vector<std::string> commands;
        for (const std::string& line : server.commands())
            if (!line.empty() && std::isupper(static_cast<unsigned char>(line[0])))
                commands.push_back(line);
        EXPECT_EQ(commands, c.wire);
        if (c.logged)
            EXPECT_TRUE(Logged(c.logged));
        EXPECT_FALSE(g_session.protect_data);
        if (!c.logged_in)
            EXPECT_FALSE(g_session.connected);
    }
    // The handshake that met plain text says so.
    EXPECT_TRUE(AnyLogLineContains("TLS negotiation with 127.0.0.1 failed"));
}

TEST_F(TlsLoginTest, ImplicitTlsGoesToItsOwnPortOnlyFromTheDefault)
{
    EXPECT_EQ(ControlPort(kTlsImplicit, 21), 990);
    EXPECT_EQ(ControlPort(kTlsImplicit, 2990), 2990);
    EXPECT_EQ(ControlPort(kTlsRequired, 21), 21);
}

// A server whose certificate names another host: asked about, refused
// unattended, and trusted for good only when the user says so, and then
// only that certificate.
class CertificateTest : public TlsLoginTest {
protected:
    static std::vector<tls::PeerCertificate>& Asked()
    {
        static std::vector<tls::PeerCertificate> asked;
        return asked;
    }
    static CertificateChoice& Answer()
    {
        static CertificateChoice answer = CertificateChoice::Refuse;
        return answer;
    }
    static CertificateChoice Prompt(const char*, const tls::PeerCertificate& cert)
    {
        Asked().push_back(cert);
        return Answer();
    }
    void SetUp() override
    {
        TlsLoginTest::SetUp();
        Asked().clear();
        SetCertificatePrompt(Prompt);
    }
    std::unique_ptr<fixtures::RealFtpServer> StartOtherHostServer()
    {
        return fixtures::StartRealFtpServer(fixtures::RealServerKind::Pyftpdlib,
                                            {fixtures::ServerTls::Explicit, "DNS:other.example"});
    }
    int LogIn(const fixtures::RealFtpServer& server)
    {
        sock_ = CloseSocket(sock_);
        g_session.connected = false;
        ClearMessageHistory();
        Aim(server.host(), server.port(), server.user().c_str(), server.password().c_str());
        g_live_profile.tls = kTlsRequired;
        return Run();
    }
};

TEST_F(CertificateTest, UnattendedRefusesBeforeTheLogin)
{
    auto server = StartOtherHostServer();
    g_options.unattended = true;
    EXPECT_EQ(LogIn(*server), -1);
    EXPECT_TRUE(Asked().empty());
    EXPECT_FALSE(AnyLogLineContains("USER"));
    EXPECT_NE(std::string(g_session.reply_line).find("certificate of 127.0.0.1 refused: "), std::string::npos)
        << g_session.reply_line;
}

TEST_F(CertificateTest, TheUsersChoiceDecidesAndAlwaysTrustLasts)
{
    auto server = StartOtherHostServer();
    std::string store = tls::TrustedCertificatesPath();

    Answer() = CertificateChoice::Refuse;
    EXPECT_EQ(LogIn(*server), -1);
    EXPECT_FALSE(AnyLogLineContains("USER"));
    ASSERT_EQ(Asked().size(), 1u);
    const tls::PeerCertificate& shown = Asked()[0];
    EXPECT_EQ(shown.subject, "CN=Tarnwick Test Server");
    EXPECT_EQ(shown.issuer, "CN=Tarnwick Test Authority");
    EXPECT_EQ(shown.sha256.size(), 95u);
    EXPECT_FALSE(shown.not_before.empty());
    EXPECT_FALSE(shown.not_after.empty());
    EXPECT_FALSE(shown.problem.empty());

    Answer() = CertificateChoice::AcceptOnce;
    EXPECT_GE(LogIn(*server), 0);
    EXPECT_EQ(Asked().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(store));

    Answer() = CertificateChoice::AlwaysTrust;
    EXPECT_GE(LogIn(*server), 0);
    EXPECT_EQ(Asked().size(), 3u);
    struct stat st{};
    ASSERT_EQ(stat(store.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The next run: trusted without asking, unattended too.
    g_options.unattended = true;
    EXPECT_GE(LogIn(*server), 0);
    EXPECT_EQ(Asked().size(), 3u);

    // Another certificate for the same host is not the one trusted.
    auto renewed = StartOtherHostServer();
    EXPECT_EQ(LogIn(*renewed), -1);
}

// What a capture of the traffic sees: the user's name and password only
// when the profile has no TLS.
TEST_F(TlsLoginTest, NoLoginInClearOnTheWire)
{
    auto server = fixtures::StartRealFtpServer(fixtures::RealServerKind::Pyftpdlib, {fixtures::ServerTls::Explicit});
    for (int tls : {kTlsNone, kTlsRequired}) {
        SCOPED_TRACE(tls);
        sock_ = CloseSocket(sock_);
        g_session.connected = false;
        fixtures::WireRecorder wire(server->port());
        Aim(server->host(), wire.port(), server->user().c_str(), server->password().c_str());
        g_live_profile.tls = tls;
        // The server refuses a login in clear; the name is out by then.
        EXPECT_EQ(Run() >= 0, tls != kTlsNone);
        if (tls != kTlsNone) {
            EXPECT_EQ(SendCommand(sock_, "PWD"), 2);
            EXPECT_EQ(SendCommand(sock_, "QUIT"), 2);
        }
        sock_ = CloseSocket(sock_);
        std::string bytes = wire.client_bytes();
        EXPECT_EQ(bytes.find("USER " + server->user()) != std::string::npos, tls == kTlsNone);
        EXPECT_EQ(bytes.find(server->password()), std::string::npos);
        EXPECT_NE(bytes.find("AUTH TLS") != std::string::npos, tls == kTlsNone);
    }
}

}  // namespace
