/*
 * Drives the command-line transfer through scripted FTP servers and checks the commands sent, the
 * files, the exit status and the text on standard error. A test writes a profile section that
 * points to its server, calls Run, and then looks at the server and at what Run kept: the session
 * in transfer_ and the captured text in stderr_. Both are replaced by the next Run. The options,
 * the exit status, the environment and the current directory belong to the whole process, so SetUp
 * and the tests set them before a run.
 */
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/command_line_transfer.h"
#include "common/ini_file.h"
#include "common/stored_password.h"
#include "fixtures/scripted_ftp_server.h"
#include "platform/gui/codes.h"
#include "session/transfer_session_test.h"
#include "ui/prompts.h"

namespace {

namespace fs = std::filesystem;
using fixtures::Expect;
using fixtures::ExpectPrefix;
using fixtures::Send;
using transfer_test::ReadText;
using transfer_test::WasLogged;
using transfer_test::WriteText;

const std::string kSyntax = kCommandLineSyntax;
// Built from kSyntax, so it must stay below it: objects in one file are initialised in the order
// they are defined.
const std::string kNoName = "Can't send file with no name\n" + kSyntax;

class CommandLineTest : public transfer_test::TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        char cwd[PATH_MAX];
        old_cwd_ = getcwd(cwd, sizeof cwd);
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        g_options.ini_path = Local("TARNWICK.INI");
        g_options.mailaddr = "me@example.org";
        // A 0 after a run then has to come from the transfer. Tests that expect a failure set 0
        // first where they want proof that the 1 was written.
        g_command_line_exit_status = 1;
        // The profile loaded at start-up decides the data connection mode.
        session_.profile.passive = true;
        // The value is copied, because the pointer from getenv may no longer hold it after setenv.
        if (const char* qpa = std::getenv("QT_QPA_PLATFORM")) old_qpa_ = qpa;
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    void TearDown() override {
        // An empty saved value stands for a variable that was not set before the test.
        old_qpa_.empty() ? unsetenv("QT_QPA_PLATFORM") : setenv("QT_QPA_PLATFORM", old_qpa_.c_str(), 1);
        if (chdir(old_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_cwd_;
        TransferTest::TearDown();
    }
    // A profile section that sends the host name to the scripted server.
    void Section(const char* name, const fixtures::ScriptedFtpServer& server) {
        IniWriteString(name, "HOST", server.host());
        IniWriteString(name, "PORT", std::to_string(server.port()).c_str());
    }
    // Runs the command line on a session of its own, which starts on the
    // start-up profile and is kept for a look afterwards; returns the
    // result and keeps what went to standard error.
    int Run(const std::string& line) {
        char text[512];
        std::snprintf(text, sizeof text, "%s", line.c_str());
        // Replacing the pointer ends the session of the previous run. The new one takes over the
        // start-up profile but no connection.
        transfer_ = std::make_unique<Session>();
        transfer_->profile = session_.profile;
        testing::internal::CaptureStderr();
        const int result = RunCommandLineTransfer(*transfer_, platform_.Main(), text, sizeof text);
        stderr_ = testing::internal::GetCapturedStderr();
        return result;
    }
    // The client also sends FEAT after the login. It is not a step here, since the scripted server
    // accepts it outside the script; a test that needs a certain answer adds its own FEAT step.
    static fixtures::Script AnonymousLogin() {
        return {
            Send("220 ready"),
            Expect("USER anonymous", "331 Send e-mail address"),
            Expect("PASS me@example.org", "230 Logged in"),
        };
    }
    // The script comes in by value, so the steps are added to a copy and the caller's script stays
    // as it was.
    static fixtures::Script With(fixtures::Script script, const std::vector<fixtures::Step>& more) {
        script.insert(script.end(), more.begin(), more.end());
        return script;
    }

    std::unique_ptr<Session> transfer_;
    std::string stderr_;
    std::string old_cwd_, old_qpa_;
};

TEST_F(CommandLineTest, ReceiveFormsFetchTheFileUnattended) {
    // The length is given because the data holds a zero byte, where a plain literal would end. The
    // visible characters make 12 bytes; the 13th is the literal's own closing zero.
    const std::string binary = std::string("line\r\nbin\0\xff\r", 13);
    const struct {
        std::string line;
        std::vector<fixtures::Step> steps;
        const char* local;
        std::string content;
    } cases[] = {
        {"fileserver:/pub/readme.txt",
         {Expect("TYPE I", "200 Type set to I"), Expect("PASV").Pasv(),
          Expect("RETR /pub/readme.txt", "150 Opening").SendData(binary)},
         "readme.txt",
         binary},
        {"ftp://fileserver/pub/readme.txt -ascii",
         {Expect("PASV").Pasv(), Expect("RETR pub/readme.txt", "150 Opening").SendData("a\r\nb\r\n")},
         "readme.txt",
         "a\nb\n"},
        {"-ascii file://fileserver/notes.txt",
         {Expect("PASV").Pasv(), Expect("RETR notes.txt", "150 Opening").SendData("n\r\n")},
         "notes.txt",
         "n\n"},
        {"//fileserver/dir/x.bin",
         {Expect("TYPE I", "200 Type set to I"), Expect("PASV").Pasv(),
          Expect("RETR dir/x.bin", "150 Opening").SendData("x")},
         "x.bin",
         "x"},
        {"\\\\fileserver\\dir\\y.bin",
         {Expect("TYPE I", "200 Type set to I"), Expect("PASV").Pasv(),
          Expect("RETR dir/y.bin", "150 Opening").SendData("y")},
         "y.bin",
         "y"},
        {"//fileserver:/abs/z.bin",
         {Expect("TYPE I", "200 Type set to I"), Expect("PASV").Pasv(),
          Expect("RETR /abs/z.bin", "150 Opening").SendData("z")},
         "z.bin",
         "z"},
        {"fileserver:/pub/my-ascii-table.bin",
         {Expect("TYPE I", "200 Type set to I"), Expect("PASV").Pasv(),
          Expect("RETR /pub/my-ascii-table.bin", "150 Opening").SendData("\r\n")},
         "my-ascii-table.bin",
         "\r\n"},
        {"fileserver:/pub/x-ascii -ascii",
         {Expect("PASV").Pasv(), Expect("RETR /pub/x-ascii", "150 Opening").SendData("t\r\n")},
         "x-ascii",
         "t\n"},
        {"fileserver:/pub/a.txt local:sub dir/given name",
         {Expect("TYPE I", "200 Type set to I"), Expect("PASV").Pasv(),
          Expect("RETR /pub/a.txt", "150 Opening").SendData("given")},
         "sub dir/given name",
         "given"},
        {"fileserver:/pub/../../etc/evil",
         {Expect("TYPE I", "200 Type set to I"), Expect("PASV").Pasv(),
          Expect("RETR /pub/../../etc/evil", "150 Opening").SendData("e")},
         "evil",
         "e"},
    };
    // The case with a local path writes into this directory, so it has to exist before the run.
    fs::create_directory(dir_ / "sub dir");
    for (const auto& c : cases) {
        fixtures::ScriptedFtpServer server(With(AnonymousLogin(), c.steps));
        Section("fileserver", server);
        platform_.Main()->ShowWindow(gui::ShowState::Minimized);
        g_command_line_exit_status = 1;
        EXPECT_EQ(Run(c.line), 1) << c.line;
        EXPECT_TRUE(server.Completed()) << c.line;
        EXPECT_EQ(ReadText(Local(c.local)), c.content) << c.line;
        EXPECT_EQ(g_command_line_exit_status, 0) << c.line;
        EXPECT_EQ(stderr_, "") << c.line;
        // A socket of -1 shows that the control connection was given up by the end of the run.
        EXPECT_EQ(transfer_->state.ctrl_skt, -1);
        // Two ASCII cases and the first one share names or directories; removing the file keeps an
        // earlier download from standing in for a later one.
        fs::remove(Local(c.local));
    }
    // No QUIT goes out, and nothing asks for a click.
    EXPECT_TRUE(platform_.MessageBoxes().empty());
    EXPECT_TRUE(WasLogged("receiving /pub/a.txt from 127.0.0.1 as sub dir/given name"));
}

TEST_F(CommandLineTest, AUrlsPortAndPathWinOverTheProfiles) {
    const struct {
        const char* name;
        const char* form;  // %d is the server's port
    } cases[] = {
        {"ftp", "ftp://fileserver:%d/pub/f.bin"},
        {"file", "file://fileserver:%d/pub/f.bin"},
        {"double slash", "//fileserver:%d/pub/f.bin"},
        {"no profile section", "ftp://127.0.0.1:%d/pub/f.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::ScriptedFtpServer server(
            With(AnonymousLogin(), {
                                       Expect("TYPE I", "200 Type set to I"),
                                       Expect("PASV").Pasv(),
                                       Expect("RETR pub/f.bin", "150 Opening").SendData("f"),
                                   }));
        // The profile names the host and a port where nothing listens.
        IniWriteString("fileserver", "HOST", server.host());
        IniWriteString("fileserver", "PORT", "1");
        char line[128];
        // The table's form is the format string, so an entry must hold exactly one %d and no other
        // percent sign.
        std::snprintf(line, sizeof line, c.form, server.port());
        EXPECT_EQ(Run(line), 1);
        EXPECT_TRUE(server.Completed());
        EXPECT_EQ(ReadText(Local("f.bin")), "f");
        // The four cases write the same file with the same content, so a leftover would hide a
        // download that failed.
        fs::remove(Local("f.bin"));
    }
}

TEST_F(CommandLineTest, SendFormStoresTheLocalFile) {
    // On this system "c:" is an ordinary directory name. The DOS path c:\data\a.txt therefore has
    // to arrive at this file, once its backslashes are turned into slashes.
    fs::create_directories(dir_ / "c:" / "data");
    WriteText(Local("c:/data/a.txt"), "one\ntwo\n");
    const struct {
        const char* line;
        std::vector<fixtures::Step> steps;
        std::string received;
    } cases[] = {
        {"local:c:\\data\\a.txt fileserver:/in/a.txt",
         {Expect("TYPE I", "200 Type set to I"), Expect("PASV").Pasv(),
          Expect("STOR /in/a.txt", "150 Ok to send").ReceiveData()},
         "one\ntwo\n"},
        {"local:c:/data/a.txt   fileserver:up.txt -ascii",
         {Expect("PASV").Pasv(), Expect("STOR up.txt", "150 Ok to send").ReceiveData()},
         "one\r\ntwo\r\n"},
    };
    for (const auto& c : cases) {
        fixtures::ScriptedFtpServer server(With(AnonymousLogin(), c.steps));
        Section("fileserver", server);
        EXPECT_EQ(Run(c.line), 1) << c.line;
        EXPECT_TRUE(server.Completed()) << c.line;
        // Stops the test if no data connection was used, since the next line reads the first
        // entry.
        ASSERT_EQ(server.data_received().size(), 1u) << c.line;
        EXPECT_EQ(server.data_received()[0], c.received) << c.line;
        EXPECT_EQ(g_command_line_exit_status, 0);
    }
    EXPECT_TRUE(WasLogged("sending c:/data/a.txt to 127.0.0.1 as /in/a.txt"));
}

TEST_F(CommandLineTest, BadCommandLinesShowTheSyntax) {
    const struct {
        const char* line;
        std::string message;
    } cases[] = {
        {"local: host:/x", kNoName}, {"local:", kNoName},           {"local: -ascii", kNoName},
        {"hostonly", kSyntax},       {"hostonly local:x", kSyntax}, {"ftp://", kSyntax},
        {"ftps://", kSyntax},        {"ftpes://host", kSyntax},
    };
    for (const auto& c : cases) {
        // Set to the opposite of what is expected, so that the 1 below must have been written by
        // this run.
        g_command_line_exit_status = 0;
        EXPECT_EQ(Run(c.line), 0) << c.line;
        EXPECT_EQ(stderr_, c.message + "\n") << c.line;
        EXPECT_EQ(g_command_line_exit_status, 1) << c.line;
    }
    // Under the offscreen platform nobody could close a message box.
    EXPECT_TRUE(platform_.MessageBoxes().empty());
}

TEST_F(CommandLineTest, AProfileSectionSuppliesTheLogin) {
    // A saved password of over 39 characters stores over 79 digits.
    const std::string password = "s3cret-" + std::string(60, 'p');
    // The steps give the order in which the section's entries are used: UID, PWD, then ACT because
    // the server answers 332, then INITCMD after the login and before the transfer starts.
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("USER joe", "331 Password required"),
        Expect("PASS " + password, "332 Account required"),
        Expect("ACCT acme", "230 Logged in"),
        Expect("SITE UMASK 022", "200 UMASK set"),
        Expect("TYPE I", "200 Type set to I"),
        Expect("PASV").Pasv(),
        Expect("RETR /tmp/f", "150 Opening").SendData("from work"),
    });
    Section("work", server);
    IniWriteString("work", "UID", "joe");
    IniWriteString("work", "PWD", EncodeStoredPassword("joe", password).c_str());
    IniWriteString("work", "ACT", "acme");
    IniWriteString("work", "INITCMD", "SITE UMASK 022");
    fs::create_directory(dir_ / "inbox");
    // The command line gives no local name, so the file goes to this directory under its remote
    // name f.
    IniWriteString("work", "LOCDIR", Local("inbox").c_str());
    EXPECT_EQ(Run("work:/tmp/f"), 1);
    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(ReadText(dir_ / "inbox" / "f"), "from work");
    // The password never shows in the log.
    for (int i = 0; i < MessageCount(); ++i)
        EXPECT_EQ(MessageLine(i).find("s3cret"), std::string::npos) << MessageLine(i);
}

TEST_F(CommandLineTest, WithoutAUserTheLoginIsAnonymousWithTheMailAddress) {
    fixtures::ScriptedFtpServer server(
        With(AnonymousLogin(), {
                                   Expect("TYPE I", "200 Type set to I"),
                                   Expect("PASV").Pasv(),
                                   Expect("RETR f", "150 Opening").SendData("anon"),
                               }));
    Section("pub", server);
    // A password without a UID is not sent: the script still expects the mail address after PASS.
    IniWriteString("pub", "PWD", EncodeStoredPassword("joe", "ignored").c_str());
    // The value origdir is not taken as a folder name here; the file is expected in the directory
    // the run started in.
    IniWriteString("pub", "LOCDIR", "origdir");
    // Whatever the start-up profile held is not used.
    std::snprintf(session_.profile.user, sizeof session_.profile.user, "startup-user");
    // If this command were carried over, the server would see a NOOP that its script does not
    // contain.
    std::snprintf(session_.profile.init_cmd, sizeof session_.profile.init_cmd, "NOOP");
    EXPECT_EQ(Run("pub:f"), 1);
    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(ReadText(Local("f")), "anon");
    EXPECT_EQ(transfer_->profile.port, server.port());
    // The start-up profile's values do not decide this: three retries after a first attempt make
    // the four connections that the test of a busy server counts.
    EXPECT_EQ(transfer_->profile.retries, 3);
}

// The transfer runs on a session and settings of its own: the window's
// session, logged in elsewhere, is not touched, and the options the user
// set stay set without changing what the transfer does (STOU and RECU on
// would send STOU and write the download beside the old file).
TEST_F(CommandLineTest, TheWindowsSessionAndTheUsersOptionsStayAsTheyWere) {
    // The NOOP step is left open until the end of the test, where it shows that this connection is
    // still in use and undisturbed.
    fixtures::ScriptedFtpServer window_server({Send("220 window host"), Expect("NOOP", "200 still here")});
    Connect(window_server.host(), window_server.port());
    // Kept for comparison: the same socket number afterwards means that the window's connection
    // was not closed and reopened.
    const int window_socket = session_.state.ctrl_skt;
    std::snprintf(session_.profile.host, sizeof session_.profile.host, "elsewhere");
    session_.profile.retries = 7;
    // The options are set to values that would change the transfers below, and hash is turned off,
    // so that both a leak into the transfer and a failure to restore them would show.
    g_options.stou = g_options.recu = g_options.verbose = true;
    g_options.hash = false;
    WriteText(Local("up.txt"), "up");
    // The existing file makes the receive choose: it must be overwritten, not kept beside a
    // down000.txt.
    WriteText(Local("down.txt"), "old");

    fixtures::ScriptedFtpServer sending(
        With(AnonymousLogin(), {Expect("TYPE I", "200 Type set to I"), Expect("PASV").Pasv(),
                                Expect("STOR /in/up.txt", "150 Ok to send").ReceiveData()}));
    Section("fileserver", sending);
    EXPECT_EQ(Run("local:up.txt fileserver:/in/up.txt"), 1);
    EXPECT_TRUE(sending.Completed());
    fixtures::ScriptedFtpServer receiving(
        With(AnonymousLogin(), {Expect("TYPE I", "200 Type set to I"), Expect("PASV").Pasv(),
                                Expect("RETR /pub/down.txt", "150 Opening").SendData("new")}));
    // The section now leads to the second server; the first has finished its script.
    Section("fileserver", receiving);
    EXPECT_EQ(Run("fileserver:/pub/down.txt"), 1);
    EXPECT_TRUE(receiving.Completed());
    EXPECT_EQ(ReadText(Local("down.txt")), "new");
    EXPECT_FALSE(fs::exists(Local("down000.txt")));
    // The status dialog showed the transfers though the user has it off.
    const auto opened = platform_.OpenedDialogs();
    // Two runs, one dialog for each.
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "DLG_ABORT"), 2);

    EXPECT_TRUE(g_options.stou);
    EXPECT_TRUE(g_options.recu);
    EXPECT_TRUE(g_options.verbose);
    EXPECT_FALSE(g_options.hash);
    EXPECT_FALSE(g_options.unattended);
    EXPECT_EQ(session_.state.ctrl_skt, window_socket);
    EXPECT_TRUE(session_.state.connected);
    EXPECT_STREQ(session_.profile.host, "elsewhere");
    EXPECT_STREQ(session_.profile.user, "");
    // The runs used the ports of their servers, but the window's profile keeps its own.
    EXPECT_EQ(session_.profile.port, 21);
    EXPECT_EQ(session_.profile.retries, 7);
    // Nothing went to the window's server meanwhile, and it still answers.
    EXPECT_EQ(SendCommand(session_, session_.state.ctrl_skt, "NOOP"), 2);
    EXPECT_TRUE(window_server.Completed());
}

// The status dialog's Cancel stops the transfer it shows, on the
// transfer's own session: the ABOR goes to the transfer's server, and the
// upload fails.
TEST_F(CommandLineTest, TheStatusDialogsCancelStopsTheTransfer) {
    fixtures::ScriptedFtpServer server(With(
        AnonymousLogin(),
        {Expect("TYPE I", "200 Type set to I"), Expect("PASV").Pasv(),
         Expect("STOR /in/big", "150 Ok to send").ReceiveData(), Expect("ABOR", "225 No transfer to ABOR")}));
    Section("fileserver", server);
    // The server confirms only once it has read what was sent.
    g_options.timeout_tick_ms = 1000;
    // Far more than the socket buffers hold before the server reads.
    const std::size_t size = std::size_t{32} << 20;
    WriteText(Local("big"), std::string(size, 'b'));
    bool cancelled = false;
    platform_.on_pump = [&] {
        // The pump can run before the dialog is open and again after the click. The test therefore
        // waits for the dialog and for a network call in progress, and cancels once.
        gui::memory::MemoryDialog* dlg = platform_.Modeless("DLG_ABORT");
        if (!cancelled && dlg && net::IsBlocking()) {
            cancelled = true;
            dlg->Click(gui::kIdCancel);
        }
    };
    EXPECT_EQ(Run("local:big fileserver:/in/big"), 0);
    // The function refers to local variables of this test, so it must not stay installed after
    // they are gone.
    platform_.on_pump = nullptr;
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(server.Completed());
    ASSERT_EQ(server.data_received().size(), 1u);
    // Less data than the file holds shows that the upload was cut short, not refused or finished.
    EXPECT_LT(server.data_received()[0].size(), size);
    // Only the closing line is fixed; the text before it is left open by this check.
    EXPECT_TRUE(stderr_.ends_with("Transfer failed for /in/big from 127.0.0.1\n")) << stderr_;
    EXPECT_EQ(g_command_line_exit_status, 1);
}

TEST_F(CommandLineTest, FourAttemptsThenLinkUpFailed) {
    // One script for each connection: the server refuses four times, and the count below must
    // reach four for the retries to be complete.
    std::vector<fixtures::Script> refusals(4, fixtures::Script{Send("421 Too many users")});
    fixtures::ScriptedFtpServer server(refusals);
    Section("busy", server);
    EXPECT_EQ(Run("busy:/f"), 0);
    EXPECT_EQ(server.connections_accepted(), 4u);
    // The last reply appears once, not four times, and is followed directly by the closing message
    // without a line break.
    EXPECT_EQ(stderr_, "421 Too many usersLink-UP failed to 127.0.0.1\n");
    EXPECT_EQ(g_command_line_exit_status, 1);
    EXPECT_FALSE(fs::exists(Local("f")));
}

TEST_F(CommandLineTest, AFailedTransferIsReportedAndLeavesNoFile) {
    fixtures::ScriptedFtpServer server(
        With(AnonymousLogin(), {
                                   Expect("TYPE I", "200 Type set to I"),
                                   Expect("PASV").Pasv(),
                                   Expect("RETR /pub/none", "550 No such file"),
                               }));
    Section("fileserver", server);
    g_command_line_exit_status = 0;
    EXPECT_EQ(Run("fileserver:/pub/none"), 0);
    EXPECT_TRUE(server.Completed());
    // The server's reply comes first as the reason, then the line that names the remote file and
    // the address.
    EXPECT_EQ(stderr_, "550 No such file\nTransfer failed for /pub/none from 127.0.0.1\n");
    EXPECT_EQ(g_command_line_exit_status, 1);
    // The refusal came after the data connection was set up, yet no empty file may remain.
    EXPECT_FALSE(fs::exists(Local("none")));
}

TEST_F(CommandLineTest, TheServersControlCharactersReachStandardErrorEscaped) {
    // The greeting and the refusal carry escape sequences that would act on a terminal. They must
    // come out as visible text: the byte 0x1b as the four characters \x1b, and the bell as \x07.
    fixtures::ScriptedFtpServer server({
        Send("220 \x1b]0;owned\a\x1b[2J welcome"),
        Expect("USER anonymous", "331 Send e-mail address"),
        Expect("PASS me@example.org", "230 Logged in"),
        Expect("TYPE I", "200 Type set to I"),
        Expect("PASV").Pasv(),
        Expect("RETR /pub/none", "550 \x1b[2JNo such file"),
    });
    Section("fileserver", server);
    EXPECT_EQ(Run("fileserver:/pub/none"), 0);
    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(stderr_, "550 \\x1b[2JNo such file\nTransfer failed for /pub/none from 127.0.0.1\n");
    // The greeting is not part of the error text, so it is looked for in the log, where the same
    // escaping applies.
    EXPECT_TRUE(WasLogged("220 \\x1b]0;owned\\x07\\x1b[2J welcome"));

    // A refused connection reports its reply by another message, which has to escape it as well.
    std::vector<fixtures::Script> refusals(4, fixtures::Script{Send("421 \x1b]0;owned\a\x1b[2J busy")});
    fixtures::ScriptedFtpServer busy(refusals);
    Section("busy", busy);
    EXPECT_EQ(Run("busy:/f"), 0);
    EXPECT_EQ(stderr_, "421 \\x1b]0;owned\\x07\\x1b[2J busyLink-UP failed to 127.0.0.1\n");
}

TEST_F(CommandLineTest, ALocalFailureIsNamedBeforeTheServersLastReply) {
    // The path is 301 characters long, so "RETR " and the path make 306, over the limit of 291.
    // The whole command line still fits the buffer of Run.
    const std::string long_path = "/" + std::string(300, 'a');
    const struct {
        std::string line;
        std::vector<fixtures::Step> steps;
        std::string reason;
        std::string remote;
    } cases[] = {
        {"fileserver:/pub/f local:no-such-dir/f", {}, "FAILED TO OPEN no-such-dir/f FOR WRITE!", "/pub/f"},
        {"fileserver:" + long_path,
         {Expect("TYPE I", "200 Type set to I"), Expect("PASV").Pasv()},
         "command longer than 291 characters, not sent",
         long_path},
        {"fileserver:/pub/f.bin\r\nDELE /pub/victim",
         {},
         "command holds a line break or a zero byte, not sent",
         "/pub/f.bin\\x0d\\x0aDELE /pub/victim"},
    };
    for (const auto& c : cases) {
        fixtures::ScriptedFtpServer server(With(AnonymousLogin(), c.steps));
        Section("fileserver", server);
        g_command_line_exit_status = 0;
        EXPECT_EQ(Run(c.line), 0) << c.line;
        EXPECT_TRUE(server.Completed()) << c.line;
        EXPECT_EQ(g_command_line_exit_status, 1) << c.line;
        // The first and the last line are checked separately, because the server's last reply
        // stands between them.
        EXPECT_TRUE(stderr_.starts_with(c.reason + "\n")) << stderr_;
        EXPECT_TRUE(stderr_.ends_with("\nTransfer failed for " + c.remote + " from 127.0.0.1\n")) << stderr_;
    }
}

// A data connection that goes silent, and a server that then sends no
// completion reply either: the time-out is the cause, and no empty reply
// line stands for the server's answer.
TEST_F(CommandLineTest, ATimeOutIsNamedAsTheCause) {
    fixtures::ScriptedFtpServer server(
        With(AnonymousLogin(),
             {Expect("TYPE I", "200 Type set to I"), Expect("PASV").Pasv(),
              Expect("RETR /f", "150 Opening").SendData("abc").HoldDataAfter(0).CompleteNever()}));
    Section("fileserver", server);
    EXPECT_EQ(Run("fileserver:/f local:f"), 0);
    // The text is compared as a whole, so an added empty line would fail the test.
    EXPECT_EQ(stderr_, "Timer cancelled blocking call\nTransfer failed for /f from 127.0.0.1\n");
}

TEST_F(CommandLineTest, AnUnreadableLocalFileSendsNothing) {
    // The script ends with the login: a TYPE, PASV or STOR would be a command it does not expect.
    fixtures::ScriptedFtpServer server(AnonymousLogin());
    Section("fileserver", server);
    EXPECT_EQ(Run("local:missing.txt fileserver:/in/x"), 0);
    EXPECT_TRUE(server.Completed());
    // The login and FEAT, nothing more.
    EXPECT_EQ(server.commands().size(), 3u);
    EXPECT_TRUE(stderr_.ends_with("\nTransfer failed for /in/x from 127.0.0.1\n")) << stderr_;
    EXPECT_TRUE(platform_.MessageBoxes().empty());
}

TEST_F(CommandLineTest, AskTakesTheCommandLineFromThePrompt) {
    const char* old_display = std::getenv("DISPLAY");
    // Copied before setenv, as the pointer from getenv may not survive it. An empty copy makes the
    // variable unset again at the end.
    const std::string display = old_display ? old_display : "";
    // With the offscreen platform no prompt opens, so the test has to look like a run on a real
    // display. The dialogs are still the in-memory ones of the test platform.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("DISPLAY", ":0", 1);
    fixtures::ScriptedFtpServer server(
        With(AnonymousLogin(), {
                                   Expect("PASV").Pasv(),
                                   Expect("RETR /f", "150 Opening").SendData("asked\r\n"),
                               }));
    Section("host", server);
    // The answer is prepared before the run, since the prompt opens and closes inside it. The
    // typed line is then parsed like one given at the start, options included.
    platform_.ScriptDialog("DLG_INPUT", [](gui::memory::MemoryDialog& d) {
        EXPECT_EQ(d.GetText(3010), "Enter command line:");
        d.Type(3020, "-ascii host:/f");
        d.Click(gui::kIdOk);
    });
    // The option is accepted in capitals here and in small letters below.
    EXPECT_EQ(Run("-ASK"), 1);
    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(ReadText(Local("f")), "asked\n");

    // A cancelled prompt fails without a message: the result is 0, the exit status 1 and standard
    // error stays empty.
    platform_.ScriptDialog("DLG_INPUT", [](gui::memory::MemoryDialog& d) { d.Click(gui::kIdCancel); });
    g_command_line_exit_status = 0;
    EXPECT_EQ(Run("-ask"), 0);
    // DISPLAY is put back here because TearDown restores just QT_QPA_PLATFORM.
    display.empty() ? unsetenv("DISPLAY") : setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(stderr_, "");
    EXPECT_EQ(g_command_line_exit_status, 1);
}

TEST_F(CommandLineTest, WithoutADisplayNoPromptWaitsForAnAnswer) {
    EXPECT_EQ(Run("-ask"), 0);
    // SetUp chose the offscreen platform. A dialog opened there would wait for a user who cannot
    // see it.
    EXPECT_TRUE(platform_.OpenedDialogs().empty());
    EXPECT_EQ(g_command_line_exit_status, 1);
}

TEST_F(CommandLineTest, WithADisplayTheMessageAlsoShowsInABox) {
    const char* old_display = std::getenv("DISPLAY");
    const std::string display = old_display ? old_display : "";
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("DISPLAY", ":0", 1);
    // Starting minimised lets the test see that the window is restored when the message box is
    // shown.
    platform_.Main()->ShowWindow(gui::ShowState::Minimized);
    EXPECT_EQ(Run("hostonly"), 0);
    // Put back before the assertion below, which leaves the test at once when it fails.
    display.empty() ? unsetenv("DISPLAY") : setenv("DISPLAY", display.c_str(), 1);
    ASSERT_EQ(platform_.MessageBoxes().size(), 1u);
    EXPECT_EQ(platform_.MessageBoxes()[0].text, kSyntax);
    EXPECT_EQ(platform_.MessageBoxes()[0].title, "Tarnwick");
    EXPECT_EQ(platform_.MessageBoxes()[0].flags, gui::kMbOk);
    EXPECT_EQ(platform_.Main()->State(), gui::ShowState::Normal);
    // The box comes in addition to standard error and does not replace it.
    EXPECT_EQ(stderr_, kSyntax + "\n");
}

// A server that offers SIZE, MDTM and MFMT is asked for the size and the
// received file's time and told the sent file's; one that refuses them
// still leaves the transfer a success.
TEST_F(CommandLineTest, TheFileKeepsItsTimeWhereTheServerOffersTheMeans) {
    constexpr time_t kServerTime = 1704164645;  // 2024-01-02 03:04:05 UTC
    // A step of its own for FEAT, so that the server announces the three commands. The reply has
    // several lines, with the breaks inside the text.
    const fixtures::Step feat = Expect("FEAT", "211-Features:\r\n SIZE\r\n MDTM\r\n MFMT\r\n211 End");
    // The first case takes the time from MDTM: 20240102030405 is kServerTime in UTC. In the second
    // the server refuses SIZE and MDTM, and the file keeps the time at which it was written. In
    // the third the local file's time goes out with MFMT, and the refusal neither fails the
    // transfer nor changes the local file.
    const struct {
        const char* line;
        std::vector<fixtures::Step> steps;
        time_t local_time;  // 0: the time of the transfer
    } cases[] = {
        {"fileserver:/f.bin local:f.bin",
         {feat, Expect("TYPE I", "200 Type set to I"), Expect("SIZE /f.bin", "213 3"), Expect("PASV").Pasv(),
          Expect("RETR /f.bin", "150 Opening").SendData("abc"), Expect("MDTM /f.bin", "213 20240102030405")},
         kServerTime},
        {"fileserver:/f.bin local:f.bin",
         {feat, Expect("TYPE I", "200 Type set to I"), Expect("SIZE /f.bin", "550 No such file."),
          Expect("PASV").Pasv(), Expect("RETR /f.bin", "150 Opening").SendData("abc"),
          Expect("MDTM /f.bin", "550 No such file.")},
         0},
        {"local:f.bin fileserver:/in/f.bin",
         {feat, Expect("TYPE I", "200 Type set to I"), Expect("PASV").Pasv(),
          Expect("STOR /in/f.bin", "150 Ok to send").ReceiveData(),
          Expect("MFMT 20240102030405 /in/f.bin", "550 Not allowed.")},
         kServerTime},
    };
    for (const auto& c : cases) {
        // A file left by the case before would bring its old time along.
        fs::remove(Local("f.bin"));
        const time_t before = std::time(nullptr);
        // A line that begins with "l" is the "local:" form, the one case that needs a file to
        // send.
        if (c.line[0] == 'l') {
            WriteText(Local("f.bin"), "abc");
            // The two entries are the access and the modification time; the second is the one MFMT
            // must report.
            const struct timespec times[2] = {{kServerTime, 0}, {kServerTime, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, Local("f.bin").c_str(), times, 0), 0);
        }
        fixtures::ScriptedFtpServer server(With(AnonymousLogin(), c.steps));
        Section("fileserver", server);
        EXPECT_EQ(Run(c.line), 1) << c.line;
        EXPECT_TRUE(server.Completed()) << c.line;
        EXPECT_EQ(g_command_line_exit_status, 0) << c.line;
        EXPECT_EQ(ReadText(Local("f.bin")), "abc") << c.line;
        struct stat st {};
        ASSERT_EQ(stat(Local("f.bin").c_str(), &st), 0);
        // Where no server time is known, the file must be at least as new as the start of the
        // case. kServerTime lies before that, so a time set by mistake would fail.
        if (c.local_time != 0)
            EXPECT_EQ(st.st_mtime, c.local_time) << c.line;
        else
            EXPECT_GE(st.st_mtime, before) << c.line;
    }
}

}  // namespace
