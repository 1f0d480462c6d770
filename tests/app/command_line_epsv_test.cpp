/*
 * Runs command-line transfers against a scripted server to check when the client asks for its data
 * connection with EPSV and when with PASV. Fetch builds the expected dialogue, Run starts the
 * transfer on a new session, and the test then checks the result, the file and whether the script
 * was played to its end. The profile file and the download both live in the test's own directory,
 * which is made the current one.
 */
#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "app/command_line_transfer.h"
#include "common/ini_file.h"
#include "fixtures/ipv6_loopback.h"
#include "fixtures/scripted_ftp_server.h"
#include "session/transfer_session_test.h"

namespace {

using fixtures::Expect;
using fixtures::Send;
using transfer_test::ReadText;

// A command-line transfer takes EPSV from the host's profile section, and
// over IPv6 asks with EPSV whatever the section says.
class CommandLineEpsvTest : public transfer_test::TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        char cwd[PATH_MAX];
        old_cwd_ = getcwd(cwd, sizeof cwd);
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        g_options.ini_path = Local("TARNWICK.INI");
        g_options.mailaddr = "me@example.org";
        // Passive mode is needed for either script: both expect the client to ask for the server's
        // data port.
        session_.profile.passive = true;
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    void TearDown() override {
        if (chdir(old_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_cwd_;
        TransferTest::TearDown();
    }
    // The session is new for each call and takes over just the start-up profile, so no connection
    // or state passes from one run to the next. Lines over 511 characters would be cut.
    int Run(const std::string& line) {
        char text[512];
        std::snprintf(text, sizeof text, "%s", line.c_str());
        Session session;
        session.profile = session_.profile;
        return RunCommandLineTransfer(session, platform_.Main(), text, sizeof text);
    }
    // A null reply selects the PASV script, a text the EPSV one. A client that picks the other
    // command departs from the script.
    static fixtures::Script Fetch(const char* epsv_reply) {
        fixtures::Script s = {
            Send("220 ready"),
            Expect("USER anonymous", "331 Send e-mail address"),
            Expect("PASS me@example.org", "230 Logged in"),
            Expect("TYPE I", "200 ok"),
        };
        if (epsv_reply)
            s.push_back(Expect("EPSV").Epsv().Reply(epsv_reply));
        else
            s.push_back(Expect("PASV").Pasv());
        s.push_back(Expect("RETR f.bin", "150 Opening").SendData("fetched"));
        return s;
    }
    std::string old_cwd_;
};

TEST_F(CommandLineEpsvTest, TheProfileSectionsKeyDecidesOverIpv4) {
    for (const char* key : {"0", "1"}) {
        SCOPED_TRACE(std::string("EPSV=") + key);
        const bool epsv = key[0] == '1';
        fixtures::ScriptedFtpServer server(Fetch(epsv ? "229 Entering Extended Passive Mode (|||{port}|)" : nullptr));
        IniWriteString("fileserver", "HOST", server.host());
        IniWriteString("fileserver", "PORT", std::to_string(server.port()).c_str());
        IniWriteString("fileserver", "EPSV", key);
        // The first pass leaves f.bin behind; without removing it, a second pass that fetched
        // nothing could still find the right content.
        std::remove(Local("f.bin").c_str());
        EXPECT_EQ(Run("ftp://fileserver/f.bin"), 1);
        EXPECT_EQ(ReadText(Local("f.bin")), "fetched");
        EXPECT_TRUE(server.Completed());
    }
}

TEST_F(CommandLineEpsvTest, ABracketedIpv6UrlAsksWithEpsv) {
    TW_SKIP_WITHOUT_IPV6_LOOPBACK();
    fixtures::ScriptedFtpServer server(Fetch("229 Entering Extended Passive Mode (|||{port}|)"),
                                       fixtures::Loopback::V6);
    // No profile section is written here, so the host and port come from the URL alone.
    EXPECT_EQ(Run("ftp://[::1]:" + std::to_string(server.port()) + "/f.bin"), 1);
    EXPECT_EQ(ReadText(Local("f.bin")), "fetched");
    EXPECT_TRUE(server.Completed());
}

}  // namespace
