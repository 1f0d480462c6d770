/*
 * Logs in over TLS to real FTP servers, moves files and listings both ways, and cancels a large
 * download halfway. Both fixtures point XDG_CONFIG_HOME at the test's own directory and ask for
 * the test authority file before any login. The first suite keeps one control connection through
 * the passive and the active round, so a reply left unread in one step would upset the next. The
 * second logs in afresh for each round, because a cancelled transfer ends with a disconnect.
 */
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>

#include "fixtures/real_ftp_server.h"
#include "platform/gui/codes.h"
#include "fixtures/test_certificates.h"
#include "session/login_fixture.h"
#include "session/secure_connection.h"
#include "session/session.h"
#include "session/transfer_drivers.h"
#include "session/transfer_session_test.h"
#include "session/session_temp_files.h"

namespace {

using fixtures::RealServerKind;
using fixtures::ServerTls;

// The fixed seed gives the same bytes on each call and each run, so a failing transfer can be
// repeated. One 32-bit draw is cut down to its low byte for each character, and zero bytes and
// line ends occur among them.
std::string RandomBytes(std::size_t n) {
    std::mt19937 gen(4217);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so the result of the transfer has to be checked before the content.
std::string ReadLocal(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TlsCase {
    RealServerKind server;
    ServerTls tls;
};

// Test names must be unique and may hold just letters, digits and underscores. The suffix keeps
// the two entries of one server apart.
std::string CaseName(const testing::TestParamInfo<TlsCase>& info) {
    return std::string(fixtures::RealServerName(info.param.server)) +
           (info.param.tls == ServerTls::Implicit ? "_implicit" : "_explicit");
}

// Login, listings and transfers over TLS against real servers, which
// refuse the login and every data connection in clear.
class TlsRealServerTest : public LoginTest, public testing::WithParamInterface<TlsCase> {
protected:
    // The base class goes first, since dir_ and session_ are used right after it.
    void SetUp() override {
        LoginTest::SetUp();
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        fixtures::TestAuthorityFile();
        session_->listing_file = dir_ + "/DIRlisting";
    }
    // The log is printed while the fixture still stands, and only for a failed test, so that
    // passing runs stay quiet.
    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : fixtures::LoggedLines()) std::printf("log: %s\n", line.c_str());
        unsetenv("XDG_CONFIG_HOME");
        LoginTest::TearDown();
    }
    void AimTls(const fixtures::RealFtpServer& server, int mode) {
        Aim(server.host(), server.port(), server.user().c_str(), server.password().c_str());
        session_->profile.tls = mode;
        session_->profile.timeout = 30;
        g_options.timeout_tick_ms = 5000;
    }
    // Explicit TLS both when offered and when required.
    int Mode() const {
        if (GetParam().tls == ServerTls::Implicit) return kTlsImplicit;
        // The server decides the explicit mode, so the four cases cover all three modes without
        // another parameter: Pyftpdlib runs with TLS if offered, Vsftpd with TLS required. Both
        // must end up encrypted.
        return GetParam().server == RealServerKind::Pyftpdlib ? kTlsIfOffered : kTlsRequired;
    }
};

TEST_P(TlsRealServerTest, TransfersAndListsBothWaysInBothModes) {
    auto server = fixtures::StartRealFtpServer(GetParam().server, {GetParam().tls});
    AimTls(*server, Mode());
    // The window must exist before the login, as its caption is checked for the encrypted mark
    // afterwards.
    platform_->CreateMainWindow([](gui::Window&, const gui::WindowEvent&) { return false; }, "Tarnwick",
                                {0, 0, 500, 440});
    ASSERT_GE(Run(), 0) << server->name();
    // The session state holds the same socket as sock_ from here on; it is set back to -1 after
    // QUIT.
    session_->state.ctrl_skt = sock_;
    EXPECT_TRUE(AnyLogLineContains("TLS session: TLSv1."));
    EXPECT_EQ(platform_->Main()->Caption(), "Tarnwick 127.0.0.1 (encrypted)");
    EXPECT_TRUE(session_->state.protect_data);

    // A TLS record carries at most 16384 bytes, so 300000 bytes need at least 19 records and test
    // the joins between them.
    const std::string binary = RandomBytes(300000);
    for (bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        session_->profile.passive = passive;
        // A name of its own for each round keeps the active round from passing on the file the
        // passive round stored.
        std::string name = passive ? "p.bin" : "a.bin";
        std::string local = dir_ + "/" + name;
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before SendFile opens it.
        std::ofstream(local, std::ios::binary) << binary;
        ASSERT_EQ(SendFile(*session_, sock_, ("STOR " + name).c_str(), local.c_str(), 'I'), 2);
        EXPECT_TRUE(server->ReadFile(name) == binary);
        ASSERT_EQ(ReceiveFile(*session_, sock_, ("RETR " + name).c_str(), (local + ".back").c_str(), 'I'), 2);
        EXPECT_TRUE(ReadLocal(local + ".back") == binary);

        // An empty file: a data connection that carries nothing is still
        // a whole stream to the server.
        std::string empty = dir_ + "/empty";
        std::ofstream(empty, std::ios::binary).close();
        ASSERT_EQ(SendFile(*session_, sock_, "STOR empty", empty.c_str(), 'I'), 2);
        EXPECT_EQ(server->ReadFile("empty"), "");
        ASSERT_EQ(ReceiveFile(*session_, sock_, "RETR empty", (empty + ".back").c_str(), 'I'), 2);
        EXPECT_EQ(ReadLocal(empty + ".back"), "");

        // A refused transfer leaves a data connection that never started
        // its encryption; closing it must not wait for a handshake.
        EXPECT_EQ(ReceiveFile(*session_, sock_, "RETR missing", (dir_ + "/missing").c_str(), 'I'), 0);

        // Coming right after the refused RETR, this also shows that the control connection is
        // still in step.
        ASSERT_EQ(ReceiveListing(*session_, sock_, "LIST"), 2);
        EXPECT_NE(ReadLocal(session_->listing_file).find(name), std::string::npos);
    }
    EXPECT_EQ(SendCommand(*session_, sock_, "QUIT"), 2);
    session_->state.ctrl_skt = -1;
}

INSTANTIATE_TEST_SUITE_P(Servers, TlsRealServerTest,
                         testing::Values(TlsCase{RealServerKind::Pyftpdlib, ServerTls::Explicit},
                                         TlsCase{RealServerKind::Pyftpdlib, ServerTls::Implicit},
                                         TlsCase{RealServerKind::Vsftpd, ServerTls::Explicit},
                                         TlsCase{RealServerKind::Vsftpd, ServerTls::Implicit}),
                         CaseName);

// Cancel in the middle of an encrypted download: ABOR cannot go as urgent
// data inside the encrypted stream, and the broken data connection must
// neither hang its close nor cost the old file.
class TlsCancelTest : public transfer_test::TransferTest, public testing::WithParamInterface<RealServerKind> {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        fixtures::TestAuthorityFile();
        server_ = fixtures::StartRealFtpServer(GetParam(), {ServerTls::Explicit});
        SessionProfile& p = session_.profile;
        std::snprintf(p.host, sizeof p.host, "%s", server_->host());
        p.port = server_->port();
        std::snprintf(p.user, sizeof p.user, "%s", server_->user().c_str());
        std::snprintf(p.password, sizeof p.password, "%s", server_->password().c_str());
        p.tls = kTlsRequired;
        p.timeout = 30;
        g_options.timeout_tick_ms = 5000;
    }
    // The session is torn down while the server still runs; the server goes after it.
    void TearDown() override {
        TransferTest::TearDown();
        server_.reset();
        unsetenv("XDG_CONFIG_HOME");
    }
    // Returns void because ASSERT_GE needs that. The connected flag is cleared first, so the
    // second round starts as a new login.
    void LogIn() {
        session_.state.connected = false;
        session_.state.ctrl_skt = Login(session_, session_.profile);
        ASSERT_GE(session_.state.ctrl_skt, 0);
    }
    std::unique_ptr<fixtures::RealFtpServer> server_;
};

TEST_P(TlsCancelTest, CancelledDownloadLeavesTheOldFile) {
    // 8 << 20 is 8388608 bytes, enough for the status dialog to appear and be clicked while data
    // still flow.
    server_->PutFile("big.bin", RandomBytes(8 << 20));
    for (bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        LogIn();
        session_.profile.passive = passive;
        transfer_test::WriteText(Local("big.bin"), "old version");
        // Runs at each pump of the event loop and clicks Cancel whenever the dialog is visible. It
        // is removed after the transfer, so that it cannot act on the next round's login.
        platform_.on_pump = [this] {
            if (auto* dlg = platform_.Modeless("DLG_ABORT"); dlg && dlg->IsDialogVisible())
                dlg->Click(gui::kIdCancel);
        };
        EXPECT_NE(
            ReceiveFile(session_, session_.state.ctrl_skt, "RETR big.bin", Local("big.bin").c_str(), 'I'), 2);
        platform_.on_pump = nullptr;
        EXPECT_EQ(transfer_test::ReadText(Local("big.bin")), "old version");
        // One file means that no partial download is left beside the old version.
        EXPECT_EQ(FileCount(), 1);
        Disconnect();
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, TlsCancelTest,
                         testing::Values(RealServerKind::Pyftpdlib, RealServerKind::Vsftpd),
                         [](const auto& info) { return std::string(fixtures::RealServerName(info.param)); });

}  // namespace
