/*
 * Runs command-line transfers against servers that insist on TLS, and checks both the successful
 * ways in and the refusals. Serve starts a server and writes a profile section that points to it,
 * and Run performs one transfer and returns the program's exit status. The refusal tests also read
 * standard error, where the reason must appear, and check that no local file was made.
 */
#include <climits>
#include <string>
#include <unistd.h>

#include "app/command_line_transfer.h"
#include "common/ini_file.h"
#include "common/stored_password.h"
#include "fixtures/real_ftp_server.h"
#include "fixtures/test_certificates.h"
#include "session/transfer_session_test.h"

namespace {

using fixtures::RealServerKind;
using fixtures::ServerTls;
using transfer_test::ReadText;
using transfer_test::WriteText;

// Command-line transfers from servers that demand TLS: the URL forms, the
// profile's key, and a certificate that nobody is there to accept.
class CommandLineTlsTest : public transfer_test::TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        char cwd[PATH_MAX];
        old_cwd_ = getcwd(cwd, sizeof cwd);
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        // Settings kept under the user's configuration directory are looked for in the test's
        // directory instead, so the user's own do not affect the result.
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        fixtures::TestAuthorityFile();
        g_options.ini_path = Local("TARNWICK.INI");
    }
    void TearDown() override {
        // The servers are stopped before the environment and the current directory are put back.
        servers_.clear();
        unsetenv("XDG_CONFIG_HOME");
        if (chdir(old_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_cwd_;
        TransferTest::TearDown();
    }
    // A server under a profile section of that name.
    fixtures::RealFtpServer& Serve(const char* section, const fixtures::TlsSetup& tls) {
        // The vector holds pointers, so the reference returned for one server stays valid when a
        // later call makes the vector grow. The tests rely on that when they hold two servers at
        // once.
        servers_.push_back(fixtures::StartRealFtpServer(RealServerKind::Pyftpdlib, tls));
        fixtures::RealFtpServer& s = *servers_.back();
        IniWriteString(section, "HOST", s.host());
        IniWriteString(section, "PORT", std::to_string(s.port()).c_str());
        IniWriteString(section, "UID", s.user().c_str());
        IniWriteString(section, "PWD", EncodeStoredPassword(s.user(), s.password()).c_str());
        return s;
    }
    // The result is the exit status, so 0 is success and 1 failure, the reverse of what
    // RunCommandLineTransfer returns. It is set to 1 beforehand so that a 0 has to come from the
    // transfer.
    int Run(const std::string& line) {
        char text[512];
        std::snprintf(text, sizeof text, "%s", line.c_str());
        g_command_line_exit_status = 1;
        // A session of the transfer's own, on the start-up profile.
        Session session;
        session.profile = session_.profile;
        RunCommandLineTransfer(session, platform_.Main(), text, sizeof text);
        return g_command_line_exit_status;
    }

    std::vector<std::unique_ptr<fixtures::RealFtpServer>> servers_;
    std::string old_cwd_;
};

TEST_F(CommandLineTlsTest, UrlFormsAndTheProfileKeyChooseTls) {
    fixtures::RealFtpServer& implicit = Serve("imp", {ServerTls::Implicit});
    fixtures::RealFtpServer& explicit_tls = Serve("exp", {ServerTls::Explicit});
    implicit.PutFile("data.bin", "implicit data");
    explicit_tls.PutFile("data.bin", "explicit data");

    // The section names no TLS mode, so the ftps form alone selects implicit TLS here, and ftpes
    // selects explicit TLS below.
    EXPECT_EQ(Run("ftps://imp/data.bin local:" + Local("imp.bin")), 0);
    EXPECT_EQ(ReadText(Local("imp.bin")), "implicit data");
    WriteText(Local("up.bin"), "sent over TLS");
    EXPECT_EQ(Run("local:up.bin ftpes://exp/up.bin"), 0);
    EXPECT_EQ(explicit_tls.ReadFile("up.bin"), "sent over TLS");

    // Without a URL form the profile decides: in clear the server refuses.
    EXPECT_EQ(Run("exp:/data.bin local:" + Local("exp.bin")), 1);
    // This key is the one thing that changes between the refused run above and the successful run
    // below.
    IniWriteString("exp", "TLS", "2");
    EXPECT_EQ(Run("exp:/data.bin local:" + Local("exp.bin")), 0);
    EXPECT_EQ(ReadText(Local("exp.bin")), "explicit data");

    // A port in the URL wins over the profile's, in both TLS forms.
    const std::string imp_port = std::to_string(implicit.port());
    const std::string exp_port = std::to_string(explicit_tls.port());
    // With this port in the profile, a run that ignored the URL's port could not reach the server.
    // The real ports were read from the servers, not from the profile, and so remain available.
    IniWriteString("imp", "PORT", "1");
    IniWriteString("exp", "PORT", "1");
    // The result goes to a new file name, so the copy from the first run cannot pass for this one.
    EXPECT_EQ(Run("ftps://imp:" + imp_port + "/data.bin local:" + Local("imp2.bin")), 0);
    EXPECT_EQ(ReadText(Local("imp2.bin")), "implicit data");
    EXPECT_EQ(Run("ftpes://exp:" + exp_port + "/data.bin local:" + Local("exp2.bin")), 0);
    EXPECT_EQ(ReadText(Local("exp2.bin")), "explicit data");
}

TEST_F(CommandLineTlsTest, AnUnverifiedCertificateFailsWithTheReason) {
    fixtures::RealFtpServer& other = Serve("other", {ServerTls::Explicit, "DNS:other.example"});
    other.PutFile("data.bin", "never fetched");
    // The capture must be ended before the checks, so that their own messages are not swallowed.
    testing::internal::CaptureStderr();
    int status = Run("ftpes://other/data.bin local:" + Local("data.bin"));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    // The message names the address connected to, not the section name used in the URL.
    EXPECT_NE(err.find("certificate of 127.0.0.1 refused: "), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(Local("data.bin")));
}

TEST_F(CommandLineTlsTest, RequiredTlsEndsBeforeDataWouldGoInClear) {
    // The certificate matches the address, so the login can go through TLS; what this server
    // refuses is the protection of the data connection.
    fixtures::RealFtpServer& server =
        Serve("noprot", {ServerTls::Explicit, "IP:127.0.0.1", fixtures::TlsQuirk::RefusesProtP});
    server.PutFile("data.bin", "never in clear");
    testing::internal::CaptureStderr();
    int status = Run("ftpes://noprot/data.bin local:" + Local("data.bin"));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    // Exit status 1 alone would also fit a failed login; the text shows that the run ended at the
    // protection step.
    EXPECT_NE(err.find("127.0.0.1 refuses to protect data connections, so quitting"), std::string::npos)
        << err;
    EXPECT_FALSE(std::filesystem::exists(Local("data.bin")));
}

}  // namespace
