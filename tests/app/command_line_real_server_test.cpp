/*
 * Runs command-line transfers against real FTP servers, with the same tests repeated for each kind
 * of server. SetUp starts the server and writes two profile sections for it, one with a login and
 * one without; the tests then move files through Run and compare what arrived on either side. The
 * profile path has to be set before the sections are written.
 */
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

#include "app/command_line_transfer.h"
#include "common/ini_file.h"
#include "common/stored_password.h"
#include "fixtures/real_ftp_server.h"
#include "session/transfer_session_test.h"

namespace {

using fixtures::RealServerKind;
using transfer_test::ReadText;
using transfer_test::WriteText;

// Comparing one number instead of the data keeps a failed check from printing hundreds of
// thousands of bytes.
uint64_t Checksum(const std::string& data) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : data) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The fixed seed makes the bytes repeatable. The six characters written at offset 100 replace six
// others, so the length stays n; n must be at least 106 for that.
std::string RandomBytes(size_t n) {
    std::mt19937 gen(42);
    std::string data(n, '\0');
    for (char& c : data) c = static_cast<char>(gen());
    // Line ends of every kind, so that a conversion would show.
    data.replace(100, 6, "\r\n\n\r\r\n");
    return data;
}

std::string Text() {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + " of the text\n";
    return text;
}

// Puts a CR before each LF: "a\nb" becomes "a\r\nb". The input must hold bare LFs, since an
// existing CR LF would turn into CR CR LF.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

class CommandLineRealServerTest : public transfer_test::TransferTest,
                                  public testing::WithParamInterface<RealServerKind> {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        char cwd[PATH_MAX];
        old_cwd_ = getcwd(cwd, sizeof cwd);
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        g_options.ini_path = Local("TARNWICK.INI");
        g_options.mailaddr = "me@example.org";
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        server_ = fixtures::StartRealFtpServer(GetParam());
        IniWriteString("srv", "HOST", server_->host());
        IniWriteString("srv", "PORT", std::to_string(server_->port()).c_str());
        IniWriteString("srv", "UID", server_->user().c_str());
        // The stored form is made from the user name as well as the password, so it belongs with
        // the UID written above.
        IniWriteString("srv", "PWD", EncodeStoredPassword(server_->user(), server_->password()).c_str());
        // This section has no UID, which makes the login anonymous.
        IniWriteString("anon", "HOST", server_->host());
        IniWriteString("anon", "PORT", std::to_string(server_->port()).c_str());
    }
    void TearDown() override {
        server_.reset();
        if (chdir(old_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_cwd_;
        TransferTest::TearDown();
    }
    int Run(const std::string& line) {
        char text[512];
        std::snprintf(text, sizeof text, "%s", line.c_str());
        // Starting from 1 means that a 0 afterwards was set by the transfer itself.
        g_command_line_exit_status = 1;
        // A session of the transfer's own, on the start-up profile.
        Session session;
        session.profile = session_.profile;
        const int result = RunCommandLineTransfer(session, platform_.Main(), text, sizeof text);
        EXPECT_EQ(g_command_line_exit_status, result ? 0 : 1);
        return result;
    }

    std::unique_ptr<fixtures::RealFtpServer> server_;
    std::string old_cwd_;
};

TEST_P(CommandLineRealServerTest, ReceivesAndSendsInBinaryAndAscii) {
    const std::string binary = RandomBytes(300000);
    const std::string text = Text();
    server_->PutFile("data.bin", binary);
    server_->PutFile("notes.txt", text);

    // The file just received is the one sent back as copy.bin, so each pass checks both
    // directions, first with passive and then with active data connections.
    for (bool passive : {true, false}) {
        session_.profile.passive = passive;
        ASSERT_EQ(Run("srv:/data.bin"), 1) << server_->name() << " passive " << passive;
        EXPECT_EQ(Checksum(ReadText(Local("data.bin"))), Checksum(binary));
        ASSERT_EQ(Run("local:data.bin srv:/copy.bin"), 1);
        EXPECT_EQ(Checksum(server_->ReadFile("copy.bin")), Checksum(binary));
    }

    // Text arrives with this system's line ends whatever the server sends.
    ASSERT_EQ(Run("ftp://srv/notes.txt -ascii local:" + Local("got.txt")), 1);
    EXPECT_EQ(Checksum(ReadText(Local("got.txt"))), Checksum(text));

    // On the wire it is CR LF; a server that keeps ASCII uploads as sent
    // stores that.
    WriteText(Local("up.txt"), text);
    ASSERT_EQ(Run("local:up.txt srv:/up.txt -ascii"), 1);
    const std::string stored = server_->ReadFile("up.txt");
    // The same upload is stored differently: vsftpd keeps the CR LF of the wire, while the other
    // server turns it back into bare LF.
    EXPECT_EQ(Checksum(stored), Checksum(GetParam() == RealServerKind::Vsftpd ? WithCrLf(text) : text));
}

TEST_P(CommandLineRealServerTest, AnonymousUploadsAndMissingFiles) {
    WriteText(Local("pub.bin"), "anonymous upload");
    ASSERT_EQ(Run("local:pub.bin anon:/upload/pub.bin"), 1) << server_->name();
    EXPECT_EQ(server_->ReadFile("upload/pub.bin"), "anonymous upload");

    // A refused download gives 0 and must not leave an empty file behind.
    EXPECT_EQ(Run("srv:/no-such-file"), 0);
    EXPECT_FALSE(std::filesystem::exists(Local("no-such-file")));
}

// The last argument names the test instances after the server, so a failure shows which one it
// was.
INSTANTIATE_TEST_SUITE_P(Servers, CommandLineRealServerTest,
                         testing::Values(RealServerKind::Pyftpdlib, RealServerKind::Vsftpd),
                         [](const auto& info) { return std::string(fixtures::RealServerName(info.param)); });

}  // namespace
