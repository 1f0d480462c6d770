/*
 * Runs the transfer drivers against a scripted server that expects fixed commands and gives fixed
 * replies, so the order of commands is tested along with the data. The usual path is to build a
 * script, set the profile and g_options, connect, call a driver, and then check its result, the
 * local file, the log and that the script was played to its end. A result of 2 means success;
 * refusals and local failures give 0, and a full disk gives 4. Downloads that fail must leave an
 * existing local file untouched and no extra file beside it. The session, the options and the
 * installed seams are shared state, so tests that replace a seam put the window's back.
 */
#include <atomic>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>

#include "fixtures/raw_ftp_client.h"
#include "fixtures/recording_seam.h"
#include "fixtures/scripted_ftp_server.h"
#include "platform/gui/codes.h"
#include "session/session.h"
#include "session/transfer_drivers.h"
#include "transfer_session_test.h"
#include "ui/status_dialog.h"

namespace {

using fixtures::Expect;
using fixtures::ExpectPrefix;
using fixtures::Send;
using transfer_test::LogContains;
using transfer_test::ReadText;
using transfer_test::WasLogged;
using transfer_test::WriteText;

class DriverTest : public transfer_test::TransferTest {
protected:
    // This overload hides the base class's Connect, so the call has to name the base class;
    // unqualified, it would not compile.
    void Connect(const fixtures::ScriptedFtpServer& server) {
        TransferTest::Connect(server.host(), server.port());
    }
    // Read anew at each call, because a Disconnect and Connect in the middle of a test changes the
    // socket.
    int Ctrl() const { return session_.state.ctrl_skt; }
};

// The session remembers the type in use to spare a command, but a new connection starts in the
// server's default type, so the memory must not outlive the old one.
TEST_F(DriverTest, TypeIsSentOnlyWhenItChangesAndAgainOnANewConnection) {
    fixtures::ScriptedFtpServer server(std::vector<fixtures::Script>{
        {
            Send("220 ready"),
            Expect("TYPE I", "200 Type set to I"),
            Expect("PASV").Pasv(),
            Expect("RETR a", "150 Opening").SendData("one"),
            Expect("PASV").Pasv(),
            Expect("RETR b", "150 Opening").SendData("two"),
        },
        {
            Send("220 ready"),
            Expect("TYPE I", "200 Type set to I"),
            Expect("PASV").Pasv(),
            Expect("RETR a", "150 Opening").SendData("again"),
        },
    });
    session_.profile.passive = true;
    Connect(server);
    EXPECT_EQ(ReceiveFile(session_, Ctrl(), "RETR a", Local("a").c_str(), 'I'), 2);
    EXPECT_EQ(ReceiveFile(session_, Ctrl(), "RETR b", Local("b").c_str(), 'I'), 2);
    EXPECT_EQ(ReadText(Local("a")), "one");
    EXPECT_EQ(ReadText(Local("b")), "two");
    Disconnect();
    Connect(server);
    EXPECT_EQ(ReceiveFile(session_, Ctrl(), "RETR a", Local("a").c_str(), 'I'), 2);
    // The same local name held "one" before, so "again" proves that the second connection really
    // delivered.
    EXPECT_EQ(ReadText(Local("a")), "again");
    EXPECT_TRUE(server.Completed());
}

// The caller passes STOR and the stou option turns it into STOU. After the 500 the driver falls
// back to the caller's command on the data connection it already has: the script allows no second
// PASV.
TEST_F(DriverTest, StouNotUnderstoodIsSentAgainAsStor) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("STOU up.bin", "500 STOU not understood"),
        Expect("STOR up.bin", "150 Ok to send data").ReceiveData(),
    });
    g_options.stou = true;
    session_.profile.passive = true;
    WriteText(Local("up.bin"), std::string("\0\1\2\n\r\n", 6));
    Connect(server);
    EXPECT_EQ(SendFile(session_, Ctrl(), "STOR up.bin", Local("up.bin").c_str(), 'I'), 2);
    EXPECT_TRUE(server.Completed());
    ASSERT_EQ(server.data_received().size(), 1u);
    EXPECT_EQ(server.data_received()[0], std::string("\0\1\2\n\r\n", 6));
    EXPECT_TRUE(LogContains("Transmitted 6 bytes in"));
}

// Passive mode that cannot be used is no failure of the transfer: the driver goes on with PORT and
// the download still returns 2.
TEST_F(DriverTest, UnusablePassiveRepliesFallBackToActiveMode) {
    struct Case {
        const char* name;
        // The steps between TYPE and PORT. XPSV is tried only in the case where PASV itself is
        // refused; a 227 that cannot be read leads straight to PORT.
        fixtures::Script pasv;
        const char* logged;  // the message explaining the fallback
    };
    // A usable reply has six numbers, four for the address and two for the port, each fitting in a
    // byte. Thus 127,0,0,1,4 is one short, and 300 in 127,0,0,1,300,1 is too large.
    const Case cases[] = {
        {"PASV and XPSV refused",
         {Expect("PASV", "500 PASV not understood"), Expect("XPSV", "500 XPSV not understood")},
         nullptr},
        {"five numbers",
         {Expect("PASV", "227 Entering Passive Mode (127,0,0,1,4)")},
         "bad address in 127,0,0,1,4"},
        {"no address at all",
         {Expect("PASV", "227 Entering Passive Mode")},
         "unable to parse info 227 Entering Passive Mode"},
        {"a number over 255",
         {Expect("PASV", "227 Entering Passive Mode (127,0,0,1,300,1)")},
         "bad address in 127,0,0,1,300,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::Script script{Send("220 ready"), Expect("TYPE I", "200 ok")};
        script.insert(script.end(), c.pasv.begin(), c.pasv.end());
        // The port numbers are not known in advance, so just the address part of the PORT command
        // is compared.
        script.push_back(ExpectPrefix("PORT 127,0,0,1,", "200 PORT ok"));
        script.push_back(Expect("RETR f", "150 Opening").SendData("active data"));
        fixtures::ScriptedFtpServer server(script);
        session_.profile.passive = true;
        Connect(server);
        // Cleared after the login, so that a message from an earlier case cannot satisfy this
        // one's check.
        ClearMessageHistory();
        EXPECT_EQ(ReceiveFile(session_, Ctrl(), "RETR f", Local("f").c_str(), 'I'), 2);
        EXPECT_EQ(ReadText(Local("f")), "active data");
        if (c.logged) { EXPECT_TRUE(WasLogged(c.logged)); }
        EXPECT_TRUE(server.Completed());
        Disconnect();
    }
}

TEST_F(DriverTest, PassiveDataGoToTheControlPeerWhateverTheReplyNames) {
    struct Case {
        const char* reply;
        // The address the log must mention because it differs from the control peer's; null where
        // no such message is checked.
        const char* named;
    };
    // The placeholders in braces receive the address and port of the scripted server's own data
    // listener. The first reply also shows that the numbers are found without parentheses around
    // them.
    const Case cases[] = {
        {"227 Entering Passive Mode {h},{p1},{p2}", nullptr},  // no parentheses
        {"227 Entering Passive Mode (10,9,8,7,{p1},{p2})", "10.9.8.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        fixtures::ScriptedFtpServer server({
            Send("220 ready"),
            Expect("TYPE I", "200 ok"),
            Expect("PASV").Pasv().Reply(c.reply),
            Expect("RETR f", "150 Opening").SendData("passive data"),
        });
        session_.profile.passive = true;
        Connect(server);
        EXPECT_EQ(ReceiveFile(session_, Ctrl(), "RETR f", Local("f").c_str(), 'I'), 2);
        EXPECT_EQ(ReadText(Local("f")), "passive data");
        EXPECT_TRUE(LogContains("connecting to 127.0.0.1:"));
        if (c.named) { EXPECT_TRUE(LogContains(std::string("PASV reply names ") + c.named)); }
        EXPECT_TRUE(server.Completed());
        Disconnect();
    }
}

// A 550 to RETR arrives before any data, so the driver has to give up its data socket, keep the
// control connection usable and leave the local file alone.
TEST_F(DriverTest, RefusedDownloadLeavesTheLocalFileAsItWas) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("RETR missing", "550 missing: No such file").NoDataConnection(),
        Expect("NOOP", "200 NOOP ok"),
    });
    session_.profile.passive = true;
    WriteText(Local("missing"), "precious");
    Connect(server);
    EXPECT_EQ(ReceiveFile(session_, Ctrl(), "RETR missing", Local("missing").c_str(), 'I'), 0);
    EXPECT_EQ(session_.state.last_code, 550);
    // No completion reply was awaited: the next command gets its own reply.
    EXPECT_EQ(SendCommand(session_, Ctrl(), "NOOP"), 2);
    EXPECT_EQ(ReadText(Local("missing")), "precious");
    // The file from before is the only one: nothing half made is left in the directory.
    EXPECT_EQ(FileCount(), 1);
    // A closed data connection is marked with -1 in the session state.
    EXPECT_EQ(session_.state.data_skt, -1);
    EXPECT_TRUE(server.Completed());
}

TEST_F(DriverTest, ASilentDataConnectionEndsAtTheTimeOut) {
    // The server takes the data connection only after a second, far beyond
    // the two 50 ms ticks; the kernel has completed the connection, so the
    // program waits on an open, silent connection.
    const std::string big(32 << 20, 'u');
    struct Case {
        const char* name;
        bool upload;
    };
    for (const Case& c : {Case{"download", false}, Case{"upload", true}}) {
        SCOPED_TRACE(c.name);
        // A copy that is not const, since the delay and the permission to break off are added to
        // it below.
        fixtures::Step transfer = c.upload ? Expect("STOR f", "150 Ok to send").ReceiveData()
                                           : Expect("RETR f", "150 Opening").SendData("late data");
        fixtures::ScriptedFtpServer server({
            Send("220 ready"),
            Expect("TYPE I", "200 ok"),
            Expect("PASV").Pasv(),
            transfer.DataDelay(std::chrono::milliseconds{1000}).ClientMayBreakOff(),
        });
        session_.profile.passive = true;
        g_options.timeout_tick_ms = 50;
        // The upload gets 32 << 20 or 33554432 bytes, more than socket buffers are expected to
        // take in, so sending blocks instead of finishing before the server reads. The download
        // gets an old file that must survive.
        WriteText(Local("f"), c.upload ? big : "precious");
        Connect(server);
        const int result = c.upload ? SendFile(session_, Ctrl(), "STOR f", Local("f").c_str(), 'I')
                                    : ReceiveFile(session_, Ctrl(), "RETR f", Local("f").c_str(), 'I');
        EXPECT_NE(result, 2);
        EXPECT_TRUE(WasLogged("Timer cancelled blocking call"));
        // Checked for the download alone; in an upload the local file is the source.
        if (!c.upload) { EXPECT_EQ(ReadText(Local("f")), "precious"); }
        Disconnect();
    }
}

// A confirming reply from the server is not enough for success. The driver also looks at how the
// data connection ended and compares the bytes received with the size announced in the 150 reply,
// when there is one.
TEST_F(DriverTest, ATruncatedDownloadFailsAndKeepsTheOldFile) {
    struct Case {
        const char* name;
        TransferType type;
        fixtures::Step retr;
        // Null for the case that succeeds, where there is no complaint to look for.
        const char* logged;
        const char* broken_by;  // the error that ended the data early, if any
        int result;
    };
    // Set against an announced 200000 bytes, so the transfer is 199000 short although the
    // connection closes normally.
    const std::string thousand(1000, 'd');
    // The server confirms each transfer: it handed all its data over.
    const Case cases[] = {
        {"reset after some data", 'I',
         Expect("RETR f", "150 Opening").SendData("partial").ResetData().ClientMayBreakOff(),
         "Received 7 bytes in", "recv: connection reset", 0},
        {"fewer bytes than announced", 'I',
         Expect("RETR f", "150 Opening BINARY mode data connection for f (200000 bytes)").SendData(thousand),
         "short transfer: 1000 of 200000 bytes received", nullptr, 0},
        {"ASCII with fewer bytes on the wire than announced", 'A',
         Expect("RETR f", "150 Opening ASCII mode data connection for f (200000 bytes)").SendData("a\r\n"),
         "short transfer: 3 of 200000 bytes received", nullptr, 0},
        // The announced size is counted on the wire: the file on disk is
        // shorter by its CRs and still whole.
        {"ASCII with the announced bytes on the wire", 'A',
         Expect("RETR f", "150 Opening ASCII mode data connection for f (6 bytes)").SendData("a\r\nb\r\n"),
         nullptr, nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::Script script{Send("220 ready")};
        // The session starts out in ASCII, so type A needs no command and the script must not
        // expect one.
        if (c.type == 'I') script.push_back(Expect("TYPE I", "200 ok"));
        script.push_back(Expect("PASV").Pasv());
        script.push_back(c.retr);
        fixtures::ScriptedFtpServer server(script);
        session_.profile.passive = true;
        WriteText(Local("f"), "precious");
        Connect(server);
        EXPECT_EQ(ReceiveFile(session_, Ctrl(), "RETR f", Local("f").c_str(), c.type), c.result);
        if (c.result == 2) {
            // Six bytes on the wire, a CR LF b CR LF, become four on disk. A comparison of the
            // file's size with the announced 6 would wrongly fail this case.
            EXPECT_EQ(ReadText(Local("f")), "a\nb\n");
        } else {
            EXPECT_EQ(ReadText(Local("f")), "precious");
            EXPECT_TRUE(LogContains(c.logged));
            // The server's confirmation must not make the log claim success.
            EXPECT_FALSE(LogContains("transfer succeeded"));
        }
        if (c.broken_by) { EXPECT_TRUE(WasLogged(c.broken_by)); }
        // The data and the reply came in time: no case may end at the time-out.
        EXPECT_FALSE(WasLogged("Timer cancelled blocking call"));
        EXPECT_EQ(FileCount(), 1);
        EXPECT_TRUE(server.Completed());
        Disconnect();
    }
}

// The name is first sent as given and, after the 550, once more in quotes. The script has a single
// PASV or PORT, so the retry must use the data connection that was already prepared.
TEST_F(DriverTest, QuotedNameHostGetsTheNameAgainInQuotesInBothModes) {
    for (bool passive : {false, true}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        fixtures::ScriptedFtpServer server({
            Send("220 ready"),
            Expect("TYPE I", "200 ok"),
            passive ? Expect("PASV").Pasv() : ExpectPrefix("PORT ", "200 PORT ok"),
            Expect("RETR data.set", "550 not found"),
            Expect("RETR 'data.set'", "150 Opening").SendData("records"),
        });
        // With this host type the driver tries the quoted form after a refusal.
        session_.profile.host_type = 6024;
        session_.profile.passive = passive;
        session_.state.type_in_use = 'A';
        Connect(server);
        EXPECT_EQ(ReceiveFile(session_, Ctrl(), "RETR data.set", Local("data.set").c_str(), 'I'), 2);
        EXPECT_EQ(ReadText(Local("data.set")), "records");
        EXPECT_TRUE(server.Completed());
        Disconnect();
        // The next round must create the file itself and not pass on what this one left.
        std::remove(Local("data.set").c_str());
    }
}

// No bytes is a valid result and differs from a failure: the old content has to be replaced by an
// empty file, not kept.
TEST_F(DriverTest, EmptyFileSucceedsWithNoBytes) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("RETR empty", "150 Opening").SendData(""),
    });
    session_.profile.passive = true;
    WriteText(Local("empty"), "old content");
    Connect(server);
    EXPECT_EQ(ReceiveFile(session_, Ctrl(), "RETR empty", Local("empty").c_str(), 'I'), 2);
    EXPECT_EQ(ReadText(Local("empty")), "");
    EXPECT_TRUE(LogContains("Received 0 bytes in"));
    EXPECT_TRUE(LogContains("transfer succeeded"));
    EXPECT_EQ(FileCount(), 1);
    EXPECT_TRUE(server.Completed());
}

// The text goes down and up again and must come back byte for byte. CR LF becomes a line feed
// locally and the reverse on sending, while a CR with no line feed after it stays in both
// directions.
TEST_F(DriverTest, AsciiTurnsLineEndsIntoTheLocalFormAndBack) {
    // Passive mode is not set, so each transfer sends PORT. No TYPE step appears because ASCII is
    // already in use.
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        ExpectPrefix("PORT ", "200 ok"),
        Expect("RETR text", "150 Opening ASCII").SendData("one\r\ntwo\r\n\r\nbare\rcr\r\n"),
        ExpectPrefix("PORT ", "200 ok"),
        Expect("STOR text", "150 Ok").ReceiveData(),
    });
    Connect(server);
    EXPECT_EQ(ReceiveFile(session_, Ctrl(), "RETR text", Local("text").c_str(), 'A'), 2);
    // The 21 bytes on the wire hold four CR LF pairs; each loses its CR, which leaves 17 bytes on
    // disk.
    EXPECT_EQ(ReadText(Local("text")), "one\ntwo\n\nbare\rcr\n");
    EXPECT_TRUE(LogContains("Received 21 bytes in"));  // the bytes on the wire
    EXPECT_EQ(SendFile(session_, Ctrl(), "STOR text", Local("text").c_str(), 'A'), 2);
    ASSERT_EQ(server.data_received().size(), 1u);
    EXPECT_EQ(server.data_received()[0], "one\r\ntwo\r\n\r\nbare\rcr\r\n");
    // Counted after the conversion: the 17 local bytes go out as 21.
    EXPECT_TRUE(LogContains("Transmitted 21 bytes in"));
    EXPECT_TRUE(server.Completed());
}

// The local file is opened before anything is sent, so a path that cannot be read costs the server
// no command and leaves no empty file there.
TEST_F(DriverTest, UnreadableUploadSendsNoStoreCommand) {
    fixtures::ScriptedFtpServer server({Send("220 ready")});
    Connect(server);
    // One path does not exist and the other is a directory, which exists but is no file to send.
    for (const std::string& path : {Local("absent"), dir_.string()}) {
        SCOPED_TRACE(path);
        ClearMessageHistory();
        EXPECT_EQ(SendFile(session_, Ctrl(), "STOR x", path.c_str(), 'I'), 0);
        EXPECT_TRUE(LogContains("failed to open file " + path + " ("));
    }
    EXPECT_TRUE(server.commands().empty());
    // The flag that marks an upload in progress must not stay set after the early return.
    EXPECT_FALSE(session_.state.sending);
}

// A file that opens but cannot be read (here: a process's memory at
// address 0): the server sees the data end and confirms, but the upload
// failed.
TEST_F(DriverTest, FailuresRingTheBellBeforeTheBoxThatExplainsThem) {
    // The script serves the download alone, because the upload fails on the local file before it
    // sends a command.
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("RETR gone", "550 gone"),
    });
    // Records the bell and the boxes in one list of lines, which is what makes their order
    // testable.
    fixtures::RecordingSeam seam;
    InstallReports(&seam);
    InstallQuestions(&seam);
    g_options.bell = true;
    TransferSettings settings = OptionTransferSettings();
    // Asks for a box when the local file cannot be opened. The refused download later has no box
    // of its own, just the bell.
    settings.box_unreadable_file = true;
    session_.profile.passive = true;
    Connect(server);
    const std::string absent = Local("absent");
    EXPECT_EQ(SendFile(session_, Ctrl(), "STOR x", absent.c_str(), 'I', settings), 0);
    EXPECT_EQ(ReceiveFile(session_, Ctrl(), "RETR gone", Local("gone").c_str(), 'I'), 0);
    // The recording seam is local to this test, so the window's seam must be back in place before
    // it is destroyed.
    InstallReports(&window_seam_);
    InstallQuestions(&window_seam_);
    // The first pair belongs to the upload and the last bell to the download. The 2 in parentheses
    // is the system's error number for a file that does not exist.
    const std::vector<std::string> expected = {
        "bell", "message box: failed to open file " + absent + " (2) | Tarnwick", "bell"};
    EXPECT_EQ(seam.Lines(), expected);
    EXPECT_TRUE(server.Completed());
}

TEST_F(DriverTest, AReadFailureIsAFailureEvenWhenTheServerConfirms) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("STOR x", "150 Ok to send data").ReceiveData(),
    });
    session_.profile.passive = true;
    Connect(server);
    // Unlike an absent path, this one opens, so the failure comes after STOR has gone out. The
    // script still runs to its end with a confirmation, and the driver must return 0 from its own
    // knowledge of the read error.
    EXPECT_EQ(SendFile(session_, Ctrl(), "STOR x", "/proc/self/mem", 'I'), 0);
    EXPECT_TRUE(LogContains("failed to read file /proc/self/mem ("));
    EXPECT_TRUE(LogContains("transfer failed"));
    EXPECT_TRUE(server.Completed());
}

// Both guards act before any file or socket is touched, so no server is needed here.
TEST_F(DriverTest, RefusesToStartWithoutConnectionOrWhileBusy) {
    EXPECT_EQ(ReceiveFile(session_, -1, "RETR a", Local("a").c_str(), 'I'), 0);
    EXPECT_TRUE(WasLogged("no ctrl_skt, ignored"));
    session_.state.busy = 1;
    // The 5 is just a number that passes the check for a missing connection; the busy check
    // returns before the socket is used.
    EXPECT_EQ(SendFile(session_, 5, "STOR a", Local("a").c_str(), 'I'), 0);
    EXPECT_TRUE(WasLogged("command in process, ignored"));
    // Cleared by hand because the test set it by hand; the refused call leaves it as it was.
    session_.state.busy = 0;
    // Neither refusal may create the download's file or a temporary one.
    EXPECT_EQ(FileCount(), 0);
}

// The destination is opened before the server is asked for anything, so a bad path is reported
// with the control connection idle and no transfer to abort.
TEST_F(DriverTest, UnwritableDestinationSendsNothing) {
    fixtures::ScriptedFtpServer server({Send("220 ready")});
    Connect(server);
    // The folders in this path do not exist, so no file can be created there.
    std::string path = Local("no/such/folder/f");
    EXPECT_EQ(ReceiveFile(session_, Ctrl(), "RETR f", path.c_str(), 'I'), 0);
    EXPECT_TRUE(WasLogged("FAILED TO OPEN " + path + " FOR WRITE!"));
    EXPECT_TRUE(server.commands().empty());
}

// RETR of 200000 bytes onto a disk that is full after 1000 bytes.
int DiskFullDownload(Session& session, const std::string& local) {
    // Just the download runs inside the limit, so the test can write its old file before and read
    // it back after. The driver's result is passed through.
    return transfer_test::WithFullDiskAfter(
        1000, [&] { return ReceiveFile(session, session.state.ctrl_skt, "RETR big", local.c_str(), 'I'); });
}

// The server offers 200000 bytes and lets the client break off. Its transfer then ends with 426 in
// place of a success reply, and the ABOR gets a reply of its own, so the driver has two replies to
// take in.
fixtures::Script DiskFullScript() {
    return {
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("RETR big", "150 Opening")
            .SendData(std::string(200000, 'x'))
            .ClientMayBreakOff()
            .Complete("426 Transfer aborted"),
        Expect("ABOR", "226 ABOR successful"),
    };
}

// The failure is on this side while the server is still sending, so the driver must stop the
// server with ABOR, tell the user, and drop what it wrote.
TEST_F(DriverTest, WriteFailureAbortsAndKeepsTheOldFile) {
    fixtures::ScriptedFtpServer server(DiskFullScript());
    session_.profile.passive = true;
    WriteText(Local("big"), "old");
    Connect(server);

    // A transfer aborted in the middle gives 4 here, unlike the 0 of a transfer that was refused
    // at the start.
    EXPECT_EQ(DiskFullDownload(session_, Local("big")), 4);
    auto boxes = platform_.MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "File error on WRITE! Aborted");
    EXPECT_EQ(boxes[0].title, "Transfer");
    // The mask keeps the bits that choose the icon, so the choice of buttons does not affect the
    // check.
    EXPECT_EQ(boxes[0].flags & 0xF0, gui::kMbIconStop);
    EXPECT_TRUE(LogContains("transfer failed"));
    EXPECT_TRUE(WasLogged("You MAY have to press Cancel and/or Close this connection."));
    bool urgent_abor = false;
    // The received lines record whether they came as TCP urgent data, which a busy server can
    // notice ahead of ordinary input. An ABOR sent the normal way would not count.
    for (const auto& line : server.received()) urgent_abor |= line.line == "ABOR" && line.urgent;
    EXPECT_TRUE(urgent_abor);
    EXPECT_EQ(ReadText(Local("big")), "old");
    EXPECT_EQ(FileCount(), 1);
    EXPECT_TRUE(server.Completed());
}

TEST_F(DriverTest, WriteFailureWithNobodyToClickLogsInsteadOfABox) {
    fixtures::ScriptedFtpServer server(DiskFullScript());
    session_.profile.passive = true;
    // With nobody there to click, a box would hold up the program, so the same text has to go to
    // the log. The abort and its result of 4 stay the same.
    g_options.unattended = true;
    Connect(server);

    EXPECT_EQ(DiskFullDownload(session_, Local("big")), 4);
    EXPECT_TRUE(platform_.MessageBoxes().empty());
    EXPECT_TRUE(WasLogged("File error on WRITE! Aborted"));
}

// Cancel is clicked from inside the event pump, which the driver runs while it waits. The result
// is merely required not to be 2, but the old file and the closed dialog are checked exactly.
TEST_F(DriverTest, CancelledDownloadKeepsTheOldFile) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("RETR big", "150 Opening (2000000 bytes)")
            .SendData(std::string(2000000, 'y'))
            .ClientMayBreakOff()
            .Complete("426 Connection closed; transfer aborted"),
    });
    session_.profile.passive = true;
    WriteText(Local("big"), "old");
    Connect(server);
    // Cancel once data came: the waits before it pump events too, and on a
    // slow run (the thread sanitizer's) a pump can come before any byte.
    bool cancelled = false;
    platform_.on_pump = [this, &cancelled] {
        auto* dlg = platform_.Modeless("DLG_ABORT");
        // The flag limits this to one click, and the progress text is empty until data have been
        // counted.
        if (!cancelled && dlg && dlg->IsDialogVisible() && !dlg->GetText(kIdStatusProgress).empty()) {
            dlg->Click(gui::kIdCancel);
            cancelled = true;
        }
    };
    int cls = ReceiveFile(session_, Ctrl(), "RETR big", Local("big").c_str(), 'I');
    EXPECT_NE(cls, 2);
    // Without this check, a transfer that broke for another reason could pass as a cancelled one.
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(LogContains("transfer failed"));
    EXPECT_EQ(ReadText(Local("big")), "old");
    EXPECT_EQ(FileCount(), 1);
    // The status dialog must be gone after a cancelled transfer too.
    EXPECT_EQ(platform_.Modeless("DLG_ABORT"), nullptr);
}

// In active mode the driver listens, and any host that learns the port can connect. It has to
// compare the caller's address with the server's, close a wrong one without sending or reading
// data, and keep listening for the right one.
TEST_F(DriverTest, ActiveModeClosesADataConnectionFromAnotherHost) {
    // The server waits 300 ms before it connects, which leaves the other caller time to arrive
    // first.
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        ExpectPrefix("PORT ", "200 PORT ok"),
        Expect("RETR f", "150 Opening").SendData("from the server").DataDelay(std::chrono::milliseconds(300)),
    });
    session_.profile.timeout = 100;  // the intruder comes and goes within it
    Connect(server);
    // This start value tells a connection that was closed without data, which gives an empty
    // string, from a thread that returned before it connected.
    std::string intruder_got = "untouched";
    std::thread intruder([&] {
        if (!server.WaitForCommands(2)) return;
        unsigned h[4], p1, p2;
        std::string port = server.commands()[1];
        if (sscanf(port.c_str(), "PORT %u,%u,%u,%u,%u,%u", &h[0], &h[1], &h[2], &h[3], &p1, &p2) != 6) return;
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in from{};
        // The source port stays 0 from the initialisation, so the system picks a free one. Binding
        // is needed because the connection would otherwise come from the server's own address.
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(0x7f000002);  // 127.0.0.2
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(0x7f000001);
        // The two numbers are the high and low byte of the port: 156 and 64 give 156 * 256 + 64 =
        // 40000.
        to.sin_port = htons(static_cast<uint16_t>(p1 * 256 + p2));
        if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
            connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            close(fd);
            return;
        }
        intruder_got = fixtures::ReadAllAndClose(fd);
    });
    EXPECT_EQ(ReceiveFile(session_, Ctrl(), "RETR f", Local("f").c_str(), 'I'), 2);
    // The thread writes intruder_got by reference, so it must have ended before the value is read.
    intruder.join();
    EXPECT_EQ(intruder_got, "");
    EXPECT_EQ(ReadText(Local("f")), "from the server");
    EXPECT_TRUE(LogContains("data connection from 127.0.0.2 refused"));
    EXPECT_TRUE(server.Completed());
}

// Each call passes the opposite of the type its extension calls for, so the results show that the
// automatic choice overrules the argument.
TEST_F(DriverTest, AutomaticModeChoosesTheTypeByExtension) {
    // The text file needs no TYPE since ASCII is already in use; the binary file that follows
    // needs TYPE I.
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("PASV").Pasv(),
        Expect("RETR notes.txt", "150 Opening").SendData("a\r\n"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("RETR pic.bin", "150 Opening").SendData("b\r\n"),
    });
    g_options.amode = true;
    g_options.ext_path = Local("no-such.ext");  // without a list, only .TXT is ASCII
    session_.profile.passive = true;
    Connect(server);
    EXPECT_EQ(ReceiveFile(session_, Ctrl(), "RETR notes.txt", Local("notes.txt").c_str(), 'I'), 2);
    EXPECT_EQ(ReceiveFile(session_, Ctrl(), "RETR pic.bin", Local("pic.bin").c_str(), 'A'), 2);
    // The CR is gone here and kept in the binary file below, which shows the chosen type at work
    // on the data as well as in the commands.
    EXPECT_EQ(ReadText(Local("notes.txt")), "a\n");
    EXPECT_EQ(ReadText(Local("pic.bin")), "b\r\n");
    // The window takes each choice as the program's type when the command
    // comes due on the UI thread; the driver leaves the options alone.
    const std::vector<std::pair<int, int>> refreshes = {{8100, 'A'}, {8100, 'I'}};
    // One refresh per transfer, in order, with the chosen type as the second value of the pair.
    EXPECT_EQ(platform_.PostedCommands(), refreshes);
    EXPECT_EQ(g_options.mode, 'I');
    EXPECT_TRUE(server.Completed());
}

// The window reads the program's type whenever it likes (its marks, the
// options dialogs) while a transfer runs on the worker: the driver must not
// write it. Under the thread checker a write there fails this test.
TEST_F(DriverTest, AutomaticModeOnAnotherThreadLeavesTheProgramsTypeAlone) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("PASV").Pasv(),
        Expect("RETR notes.txt", "150 Opening").SendData("a\r\n"),
    });
    // Takes the worker's reports as recorded lines, so that none of them has to pass through the
    // window.
    fixtures::RecordingSeam seam;
    InstallReports(&seam);
    InstallQuestions(&seam);
    g_options.amode = true;
    // The automatic choice in this test is A and the caller's argument is I, so an L that is still
    // there afterwards proves that neither was written.
    g_options.mode = 'L';
    g_options.ext_path = Local("no-such.ext");
    session_.profile.passive = true;
    Connect(server);
    // Atomic because both threads use it while they run. The plain result is read after the join,
    // which makes that read safe from a race.
    std::atomic<bool> done{false};
    int result = 0;
    std::thread worker([&] {
        result = ReceiveFile(session_, Ctrl(), "RETR notes.txt", Local("notes.txt").c_str(), 'I');
        done = true;
    });
    char seen = 0;
    while (!done) seen = g_options.mode;
    worker.join();
    // The seam is exchanged after the join, since the worker may report through it until it ends.
    InstallReports(&window_seam_);
    InstallQuestions(&window_seam_);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(seen, 'L');
    EXPECT_EQ(g_options.mode, 'L');
    EXPECT_TRUE(g_options.amode);
    std::vector<std::string> refreshes;
    // The seam records other reports of the transfer too, so just the mode refreshes are picked
    // out.
    for (const std::string& line : seam.Lines())
        if (line.rfind("refresh modes", 0) == 0) refreshes.push_back(line);
    EXPECT_EQ(refreshes, std::vector<std::string>{"refresh modes: A"});
    EXPECT_EQ(ReadText(Local("notes.txt")), "a\n");
    EXPECT_TRUE(server.Completed());
}

// A listing runs without bell, status dialog or automatic type, and what the
// user sets meanwhile (the Auto box, the options dialog) stays set.
TEST_F(DriverTest, ListingRunsQuietlyInAsciiAndLeavesTheUsersOptions) {
    struct Case {
        const char* name;
        bool before;
        // The value the user chooses while the listing runs, which is also the value that must be
        // found at the end.
        bool set_during;
    };
    const Case cases[] = {
        {"all on, left alone", true, true},
        {"all on, turned off meanwhile", true, false},
        {"all off, turned on meanwhile", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::ScriptedFtpServer server({
            Send("220 ready"),
            ExpectPrefix("PORT ", "200 ok"),
            Expect("LIST -rtaFl", "150 Here comes the listing").SendData("a\r\nb\r\n"),
        });
        // The three options move together, so one pair of values per case covers them all.
        g_options.bell = g_options.hash = g_options.amode = c.before;
        Connect(server);
        // Changes the options in the middle of the listing. A driver that switched them off and
        // put the saved values back would fail the second case: it would restore true over the
        // user's false.
        platform_.on_pump = [&] { g_options.bell = g_options.hash = g_options.amode = c.set_during; };
        EXPECT_EQ(ReceiveListing(session_, Ctrl(), "LIST -rtaFl"), 2);
        // The callback refers to this round's case by reference and must not outlive the round.
        platform_.on_pump = nullptr;
        EXPECT_EQ(ReadText(session_.listing_file), "a\nb\n");
        EXPECT_EQ(platform_.Beeps(), 0);
        // Even with the options on, a listing shows no status dialog; with them turned on halfway,
        // it must not start to show one.
        EXPECT_TRUE(platform_.OpenedDialogs().empty());
        EXPECT_TRUE(platform_.PostedCommands().empty());  // no mode refresh
        EXPECT_EQ(g_options.bell, c.set_during);
        EXPECT_EQ(g_options.hash, c.set_during);
        EXPECT_EQ(g_options.amode, c.set_during);
        EXPECT_TRUE(server.Completed());
        Disconnect();
    }
}

// The spaces between verb and name stay outside the quotes and keep their number, while a space
// within the name is quoted with it. A command without an argument stays as it is.
TEST(QuoteArgument, QuotesEverythingAfterTheVerb) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"RETR data.set", "RETR 'data.set'"},
        {"RETR   two words", "RETR   'two words'"},
        {"NOOP", "NOOP"},
    };
    for (const Case& c : cases) {
        // QuoteArgument edits its argument in place, so it gets a string of its own.
        std::string text = c.in;
        QuoteArgument(text);
        EXPECT_EQ(text, c.out);
    }
}

}  // namespace
