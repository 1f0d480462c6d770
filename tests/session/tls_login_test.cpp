#include <algorithm>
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
    void SetUp() override {
        LoginTest::SetUp();
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        // Trusted from this program's first handshake on.
        fixtures::TestAuthorityFile();
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        LoginTest::TearDown();
    }
};

// How each mode meets a server that has no TLS, or claims to and then
// does not speak it: the user's name and password go out only where the
// profile allows them in clear.
TEST_F(TlsLoginTest, ServerWithoutTls) {
    struct Case {
        const char* name;
        int tls;
        fixtures::Script script;
        bool logged_in;
        std::vector<std::string> wire;
        const char* logged;
    };
    const Case cases[] = {
        {"no TLS: the sequence of old",
         kTlsNone,
         {Send("220 ready"), Expect("USER joe", "331 Password"), Expect("PASS pw", "230 In")},
         true,
         {"USER joe", "PASS pw", "FEAT"},
         nullptr},
        {"if offered: refused, goes on in clear",
         kTlsIfOffered,
         {Send("220 ready"), Expect("AUTH TLS", "502 Not implemented"), Expect("USER joe", "331 Password"),
          Expect("PASS pw", "230 In")},
         true,
         {"AUTH TLS", "USER joe", "PASS pw", "FEAT"},
         "AUTH TLS refused: the session goes on in clear"},
        {"required: refused, ends",
         kTlsRequired,
         {Send("220 ready"), Expect("AUTH TLS", "500 Unknown command")},
         false,
         {"AUTH TLS"},
         "127.0.0.1 offers no TLS, so quitting"},
        {"if offered: replies in clear behind the 234",
         kTlsIfOffered,
         {Send("220 ready"), Expect("AUTH TLS", "234 Go ahead\r\n200 PBSZ ok\r\n500 PROT refused")},
         false,
         {"AUTH TLS"},
         "127.0.0.1 sent more in clear after accepting TLS, so quitting"},
        {"required: silent in the handshake",
         kTlsRequired,
         {Send("220 ready"), Expect("AUTH TLS", "234 Go ahead").StallUntilClose()},
         false,
         {"AUTH TLS"},
         "TLS negotiation with 127.0.0.1 failed: no answer within the time-out"},
        {"required: closes in the handshake",
         kTlsRequired,
         {Send("220 ready"), Expect("AUTH TLS", "234 Go ahead").CloseAfter(14)},
         false,
         {"AUTH TLS"},
         "TLS negotiation with 127.0.0.1 failed: unexpected eof while reading"},
        {"required: closes at AUTH TLS",
         kTlsRequired,
         {Send("220 ready"), Expect("AUTH TLS").Drop()},
         false,
         {"AUTH TLS"},
         "127.0.0.1 closed the connection at AUTH TLS, so quitting"},
        {"if offered: closes at AUTH TLS",
         kTlsIfOffered,
         {Send("220 ready"), Expect("AUTH TLS").Drop()},
         false,
         {"AUTH TLS"},
         "127.0.0.1 closed the connection at AUTH TLS, so quitting"},
        {"if offered: silent at AUTH TLS",
         kTlsIfOffered,
         {Send("220 ready"), Expect("AUTH TLS").StallUntilClose()},
         false,
         {"AUTH TLS"},
         "127.0.0.1 did not answer AUTH TLS, so quitting"},
        {"required: accepted but not spoken",
         kTlsRequired,
         {Send("220 ready"), Expect("AUTH TLS", "234 Go ahead")},
         false,
         {"AUTH TLS"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ScriptedFtpServer server(c.script);
        Aim(server.host(), server.port(), "joe", "pw");
        session_->profile.tls = c.tls;
        EXPECT_EQ(Run() >= 0, c.logged_in);
        // A handshake the server took for commands is not one of them. Its
        // random bytes now and then put a capital after a line feed, but a
        // command line is a verb of three or four capitals, alone or with
        // a space and printable text after it.
        auto is_command = [](const std::string& line) {
            std::size_t verb = 0;
            while (verb < line.size() && verb < 5 && std::isupper(static_cast<unsigned char>(line[verb])))
                ++verb;
            return (verb == 3 || verb == 4) && (verb == line.size() || line[verb] == ' ') &&
                   std::all_of(line.begin(), line.end(),
                               [](unsigned char ch) { return ch >= 0x20 && ch < 0x7F; });
        };
        std::vector<std::string> commands;
        for (const std::string& line : server.commands())
            if (is_command(line)) commands.push_back(line);
        EXPECT_EQ(commands, c.wire);
        if (c.logged) { EXPECT_TRUE(Logged(c.logged)); }
        EXPECT_FALSE(session_->state.protect_data);
        if (!c.logged_in) { EXPECT_FALSE(session_->state.connected); }
    }
    // The handshake that met plain text says so.
    EXPECT_TRUE(AnyLogLineContains("TLS negotiation with 127.0.0.1 failed"));
}

TEST_F(TlsLoginTest, ImplicitTlsGoesToItsOwnPortOnlyFromTheDefault) {
    EXPECT_EQ(ControlPort(kTlsImplicit, 21), 990);
    EXPECT_EQ(ControlPort(kTlsImplicit, 2990), 2990);
    EXPECT_EQ(ControlPort(kTlsRequired, 21), 21);
}

// A server whose certificate names another host: asked about, refused
// unattended, and trusted for good only when the user says so, and then
// only that certificate.
class CertificateTest : public TlsLoginTest {
protected:
    // What the Server Certificate dialog showed each time it opened.
    struct Shown {
        std::string reason, subject, issuer, validity, sha256;
    };
    // The next dialog is answered with the button.
    void Answer(int button) {
        platform_->ScriptDialog("DLG_CERTIFICATE", [this, button](gui::memory::MemoryDialog& d) {
            shown_.push_back(
                {d.GetText(5010), d.GetText(5011), d.GetText(5012), d.GetText(5013), d.GetText(5014)});
            d.Click(button);
        });
    }
    static constexpr int kRefuse = 2, kAcceptOnce = 5020, kAlwaysTrust = 5021;
    std::vector<Shown> shown_;

    std::unique_ptr<fixtures::RealFtpServer> StartOtherHostServer() {
        return fixtures::StartRealFtpServer(fixtures::RealServerKind::Pyftpdlib,
                                            {fixtures::ServerTls::Explicit, "DNS:other.example"});
    }
    int LogIn(const fixtures::RealFtpServer& server) {
        sock_ = CloseSocket(*session_, sock_);
        session_->state.connected = false;
        ClearMessageHistory();
        Aim(server.host(), server.port(), server.user().c_str(), server.password().c_str());
        session_->profile.tls = kTlsRequired;
        return Run();
    }
};

TEST_F(CertificateTest, UnattendedRefusesBeforeTheLogin) {
    auto server = StartOtherHostServer();
    g_options.unattended = true;
    EXPECT_EQ(LogIn(*server), -1);
    EXPECT_TRUE(platform_->OpenedDialogs().empty());
    EXPECT_FALSE(AnyLogLineContains("USER"));
    EXPECT_NE(std::string(session_->state.reply_line).find("certificate of 127.0.0.1 refused: "),
              std::string::npos)
        << session_->state.reply_line;
}

TEST_F(CertificateTest, TheUsersChoiceDecidesAndAlwaysTrustLasts) {
    auto server = StartOtherHostServer();
    std::string store = tls::TrustedCertificatesPath();

    Answer(kRefuse);
    EXPECT_EQ(LogIn(*server), -1);
    EXPECT_FALSE(AnyLogLineContains("USER"));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].reason.rfind("The certificate of 127.0.0.1 does not verify: ", 0), 0u)
        << shown_[0].reason;
    EXPECT_EQ(shown_[0].subject, "CN=Tarnwick Test Server");
    EXPECT_EQ(shown_[0].issuer, "CN=Tarnwick Test Authority");
    EXPECT_NE(shown_[0].validity.find(" to "), std::string::npos);
    EXPECT_EQ(shown_[0].sha256.size(), 95u);

    Answer(kAcceptOnce);
    EXPECT_GE(LogIn(*server), 0);
    EXPECT_EQ(shown_.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(store));

    Answer(kAlwaysTrust);
    EXPECT_GE(LogIn(*server), 0);
    EXPECT_EQ(shown_.size(), 3u);
    struct stat st {};
    ASSERT_EQ(stat(store.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The next run: trusted without asking, unattended too.
    g_options.unattended = true;
    EXPECT_GE(LogIn(*server), 0);
    EXPECT_EQ(shown_.size(), 3u);

    // Another certificate for the same host is not the one trusted.
    g_options.unattended = false;
    auto renewed = StartOtherHostServer();
    Answer(kRefuse);
    EXPECT_EQ(LogIn(*renewed), -1);
    EXPECT_EQ(shown_.size(), 4u);
}

// Checked by name as by address: a certificate for the name the profile
// uses verifies, and no one is asked.
TEST_F(CertificateTest, ACertificateForTheHostsNameVerifies) {
    auto server = fixtures::StartRealFtpServer(fixtures::RealServerKind::Pyftpdlib,
                                               {fixtures::ServerTls::Explicit, "DNS:localhost"});
    Aim("localhost", server->port(), server->user().c_str(), server->password().c_str());
    session_->profile.tls = kTlsRequired;
    ASSERT_GE(Run(), 0);
    EXPECT_TRUE(platform_->OpenedDialogs().empty());
    // The same certificate reached by address is not for that address.
    EXPECT_EQ(LogIn(*server), -1);
    EXPECT_EQ(platform_->OpenedDialogs().size(), 1u);
}

// PROT P refused: where TLS is only wanted the data go in clear, where it
// is required the session ends, since the files would go in clear.
TEST_F(TlsLoginTest, RefusedDataProtection) {
    auto server = fixtures::StartRealFtpServer(
        fixtures::RealServerKind::Pyftpdlib,
        {fixtures::ServerTls::Explicit, "IP:127.0.0.1", fixtures::TlsQuirk::RefusesProtP});
    struct Case {
        const char* name;
        int tls;
        bool logged_in;
        const char* logged;
    };
    const Case cases[] = {
        {"if offered", kTlsIfOffered, true, "PROT P refused: data connections go in clear"},
        {"required", kTlsRequired, false, "127.0.0.1 refuses to protect data connections, so quitting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sock_ = CloseSocket(*session_, sock_);
        session_->state.connected = false;
        ClearMessageHistory();
        Aim(server->host(), server->port(), server->user().c_str(), server->password().c_str());
        session_->profile.tls = c.tls;
        EXPECT_EQ(Run() >= 0, c.logged_in);
        EXPECT_EQ(session_->state.connected, c.logged_in);
        EXPECT_FALSE(session_->state.protect_data);
        EXPECT_TRUE(Logged(c.logged));
        if (!c.logged_in) {
            EXPECT_EQ(std::string(session_->state.reply_line), std::string(c.logged) + "\n");
        }
    }
}

// What a capture of the traffic sees: the user's name and password only
// when the profile has no TLS.
TEST_F(TlsLoginTest, NoLoginInClearOnTheWire) {
    auto server =
        fixtures::StartRealFtpServer(fixtures::RealServerKind::Pyftpdlib, {fixtures::ServerTls::Explicit});
    for (int tls : {kTlsNone, kTlsRequired}) {
        SCOPED_TRACE(tls);
        sock_ = CloseSocket(*session_, sock_);
        session_->state.connected = false;
        fixtures::WireRecorder wire(server->port());
        Aim(server->host(), wire.port(), server->user().c_str(), server->password().c_str());
        session_->profile.tls = tls;
        // The server refuses a login in clear; the name is out by then.
        EXPECT_EQ(Run() >= 0, tls != kTlsNone);
        if (tls != kTlsNone) {
            EXPECT_EQ(SendCommand(*session_, sock_, "PWD"), 2);
            EXPECT_EQ(SendCommand(*session_, sock_, "QUIT"), 2);
        }
        sock_ = CloseSocket(*session_, sock_);
        std::string bytes = wire.client_bytes();
        EXPECT_EQ(bytes.find("USER " + server->user()) != std::string::npos, tls == kTlsNone);
        EXPECT_EQ(bytes.find(server->password()), std::string::npos);
        EXPECT_NE(bytes.find("AUTH TLS") != std::string::npos, tls == kTlsNone);
    }
}

}  // namespace
