/*
 * Checks how transfers end when an encrypted data connection misbehaves. Two tests log in to a
 * real FTP server started with a chosen fault and download over it, passive and active, on one
 * control connection. The last calls the confirmation step directly, with a scripted server and a
 * file already on disk, to cover each way of accepting or refusing the data. The outcome is read
 * from the result, the recorded failure reason and the state of the control connection afterwards.
 */
#include <string>
#include <sys/stat.h>

#include "fixtures/real_ftp_server.h"
#include "fixtures/scripted_ftp_server.h"
#include "fixtures/test_certificates.h"
#include "session/announced_size.h"
#include "session/failure_reason.h"
#include "session/login.h"
#include "session/secure_connection.h"
#include "session/session.h"
#include "session/transfer_drivers.h"
#include "transfer_session_test.h"

namespace {

using fixtures::Expect;
using fixtures::Send;
using transfer_test::ReadText;
using transfer_test::WriteText;

// Fills n bytes with a repeatable pattern. The step of 7 runs through all byte values, line ends
// included (byte 38 is 266, kept as 10), so a text conversion would show. The added i / 251 shifts
// later stretches: byte 0 is 0 but byte 256 is 1, so a lost or repeated block of 256 shows too.
std::string Pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 + i / 251);
    return s;
}

// Encrypted data connections against servers that depart from the usual.
class TlsDataTest : public transfer_test::TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        // Set after the base class has run, since dir_ belongs to it; the configuration is then
        // looked up in the test's directory and not in the user's own.
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        fixtures::TestAuthorityFile();
    }
    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : fixtures::LoggedLines()) std::printf("log: %s\n", line.c_str());
        TransferTest::TearDown();
        // The environment belongs to the whole process, so the variable is removed before other
        // tests run.
        unsetenv("XDG_CONFIG_HOME");
    }
    // Makes a real login with TLS required, in place of the base fixture's plain Connect. The last
    // check matters most: without protected data connections the tests would not exercise TLS on
    // the data at all.
    void LogIn(const fixtures::RealFtpServer& server) {
        SessionProfile& p = session_.profile;
        std::snprintf(p.host, sizeof p.host, "%s", server.host());
        p.port = server.port();
        std::snprintf(p.user, sizeof p.user, "%s", server.user().c_str());
        std::snprintf(p.password, sizeof p.password, "%s", server.password().c_str());
        p.tls = kTlsRequired;
        p.timeout = 30;
        g_options.timeout_tick_ms = 5000;
        session_.state.connected = false;
        session_.state.ctrl_skt = Login(session_, p);
        ASSERT_GE(session_.state.ctrl_skt, 0);
        ASSERT_TRUE(session_.state.protect_data);
    }
};

// A server that ends every data connection without a TLS closing alert, as
// many do: the downloads stand, confirmed over the control connection.
TEST_F(TlsDataTest, DownloadsWithoutClosingAlertStandWhenConfirmed) {
    auto server = fixtures::StartRealFtpServer(
        fixtures::RealServerKind::Pyftpdlib,
        {fixtures::ServerTls::Explicit, "IP:127.0.0.1", fixtures::TlsQuirk::DataWithoutClosingAlert});
    const std::string binary = Pattern(300000);
    server->PutFile("data.bin", binary);
    server->PutFile("text.txt", "one\r\ntwo\r\n");
    LogIn(*server);
    // Both modes use the same login, so a reply left unread in the first round would upset the
    // second.
    for (bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        session_.profile.passive = passive;
        struct Case {
            const char* command;
            TransferType type;
            std::string expected;
        };
        const Case cases[] = {
            {"RETR data.bin", 'I', binary},
            {"RETR data.bin", 'L', binary},
            {"RETR text.txt", 'A', "one\ntwo\n"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.command) + " type " + c.type);
            ClearFailureReason(session_);
            EXPECT_EQ(ReceiveFile(session_, session_.state.ctrl_skt, c.command, Local("got").c_str(), c.type),
                      2);
            // Compared as a plain condition, so that a mismatch does not print 300000 bytes twice.
            EXPECT_TRUE(ReadText(Local("got")) == c.expected);
            EXPECT_EQ(FailureReason(session_), "");
            // The size is asked for when the data are binary: this server
            // announces none.
            EXPECT_EQ(transfer_test::LogContains("SIZE data.bin"), c.type != 'A');
            // Without this the SIZE logged by the binary cases would still be found when the ASCII
            // case expects none.
            ClearMessageHistory();
        }
        EXPECT_EQ(ReceiveListing(session_, session_.state.ctrl_skt, "LIST"), 2);
        EXPECT_NE(ReadText(session_.listing_file).find("data.bin"), std::string::npos);
    }
    EXPECT_EQ(SendCommand(session_, session_.state.ctrl_skt, "QUIT"), 2);
}

// A data connection that shows another certificate than the control
// connection fails with that reason, and the server's answer for it is
// read then, not taken for the reply to the next command.
TEST_F(TlsDataTest, ADataConnectionWithAnotherCertificateFailsAndItsReplyIsRead) {
    auto server = fixtures::StartRealFtpServer(
        fixtures::RealServerKind::Pyftpdlib,
        {fixtures::ServerTls::Explicit, "IP:127.0.0.1", fixtures::TlsQuirk::DataWithOtherCertificate});
    server->PutFile("data.bin", "never delivered");
    LogIn(*server);
    for (bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        session_.profile.passive = passive;
        ClearFailureReason(session_);
        EXPECT_EQ(
            ReceiveFile(session_, session_.state.ctrl_skt, "RETR data.bin", Local("data.bin").c_str(), 'I'),
            0);
        EXPECT_EQ(FailureReason(session_),
                  "handshake: the data connection shows another certificate than the control connection");
        // The transfer is given up before any data are accepted, and no empty local file may
        // remain.
        EXPECT_FALSE(std::filesystem::exists(Local("data.bin")));
        // Two commands with different reply codes show that the replies are still in step. Had the
        // failed transfer's reply been left waiting, PWD would have received it in place of its
        // 257.
        EXPECT_EQ(SendCommand(session_, session_.state.ctrl_skt, "PWD"), 2);
        EXPECT_EQ(session_.state.last_code, 257);
        EXPECT_EQ(SendCommand(session_, session_.state.ctrl_skt, "NOOP"), 2);
        EXPECT_EQ(session_.state.last_code, 200);
    }
}

// Without a closing alert the data may have been cut by anyone on the way;
// the server's word on the protected control connection decides, and in
// binary the size the server gives.
TEST_F(TlsDataTest, AnEndWithoutClosingAlertNeedsTheServersConfirmation) {
    // cls is the class of the completion reply handed to the check, script is what the control
    // connection may still be asked, and reason is the text after the common beginning, or nullptr
    // when no failure may be recorded.
    struct Case {
        const char* name;
        int cls;
        bool binary;
        const char* status;  // the preliminary reply
        fixtures::Script script;
        bool confirmed;
        const char* reason;
    };
    const char* kEnded = "the data connection ended without a TLS closing alert";
    // The local file holds 6 bytes. An announced size is compared with that directly: "(10 bytes)"
    // fails as 6 of 10 and no SIZE is sent. SIZE is asked only for binary data with no size
    // announced, and a refusal of it means failure. ASCII data need only the completion reply, and
    // class 4 fails before any size is considered.
    const Case cases[] = {
        {"not confirmed",
         4,
         false,
         "150 Opening",
         {Send("220 ready")},
         false,
         ", and the server did not confirm the transfer"},
        {"ASCII confirmed", 2, false, "150 Opening", {Send("220 ready")}, true, nullptr},
        {"binary, announced size matches",
         2,
         true,
         "150 Opening (6 bytes)",
         {Send("220 ready")},
         true,
         nullptr},
        {"binary, announced size larger",
         2,
         true,
         "150 Opening (10 bytes)",
         {Send("220 ready")},
         false,
         " after 6 of 10 bytes"},
        {"binary, SIZE matches",
         2,
         true,
         "150 Opening",
         {Send("220 ready"), Expect("SIZE f", "213 6")},
         true,
         nullptr},
        {"binary, SIZE larger",
         2,
         true,
         "150 Opening",
         {Send("220 ready"), Expect("SIZE f", "213 7")},
         false,
         " after 6 of 7 bytes"},
        {"binary, SIZE refused",
         2,
         true,
         "150 Opening",
         {Send("220 ready"), Expect("SIZE f", "550 No size")},
         false,
         ", and the server gives no size to check the data against"},
    };
    WriteText(Local("received"), "123456");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::ScriptedFtpServer server(c.script);
        Connect(server.host(), server.port());
        ClearFailureReason(session_);
        // The preliminary reply goes in first because the announced size is taken from it. The
        // completion reply is then written over the line and the code, as at the end of a
        // transfer.
        SetStatusFromReply(session_, c.status);
        std::snprintf(session_.state.reply_line, sizeof session_.state.reply_line, "226 Done");
        session_.state.last_code = 226;
        EXPECT_EQ(ConfirmDataEnd(session_, session_.state.ctrl_skt, c.cls, "RETR f", c.binary,
                                 Local("received").c_str()),
                  c.confirmed);
        EXPECT_EQ(FailureReason(session_), c.reason ? std::string(kEnded) + c.reason : "");
        // The completion reply stays the transfer's answer.
        EXPECT_STREQ(session_.state.reply_line, "226 Done");
        // A SIZE exchange in between brings its own reply, such as 213, which must not remain as
        // the last code.
        EXPECT_EQ(session_.state.last_code, 226);
        // An expected SIZE that was never sent would leave the script unfinished.
        EXPECT_TRUE(server.Completed());
        Disconnect();
    }
}

}  // namespace
