/*
 * Tests what leaves the client when a command is sent, and what is refused. SendCommand formats,
 * checks, logs and sends a text and then reads the reply, returning its class or 0 if nothing was
 * sent; SendLine only sends, returning the byte count or -1. The scripted servers accept just the
 * commands listed, so anything extra or altered on the wire shows up there. The last tests cover a
 * second command started while one is in progress, from the hook and from another thread.
 */
#include "common/message_log.h"
#include "fixtures/logged_lines.h"
#include "fixtures/scripted_ftp_server.h"
#include "platform/net/blocking_wait.h"
#include "session/control_connection.h"
#include "session/remote_file_facts.h"
#include "session/session.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using fixtures::Expect;
using fixtures::ExpectAny;
using fixtures::Send;
using fixtures::WasLogged;

class SendTest : public ::testing::Test {
protected:
    void SetUp() override { SetDebugMessages(true); }
    void TearDown() override {
        // The hook goes first, so that it is not called with the test's globals while the socket
        // is being closed.
        net::SetBlockingHook(nullptr);
        sock_ = CloseSocket(session_, sock_);
    }
    void Connect(const fixtures::ScriptedFtpServer& server) {
        sock_ = ConnectHost(session_, server.host(), server.port(), "tcp");
        ASSERT_GE(sock_, 0);
        // Reads the greeting, so every script here has to open with a 2xx line. The log is cleared
        // after it and holds only what the test sends.
        ASSERT_EQ(ReadReply(session_, sock_), 2);
        ClearMessageHistory();
    }
    Session session_;
    int sock_ = -1;
};

TEST_F(SendTest, SecretsAreMaskedInTheLogOnly) {
    struct Case {
        const char* command;
        const char* logged;
    };
    // The verb is matched in any case and logged as typed, without the blanks before it. The mask
    // is six characters for "secret" and for "money" alike, so it does not give away the length.
    const Case cases[] = {
        {"PASS secret", "PASS xxxxxx"},   {"ACCT money", "ACCT xxxxxx"},
        {"pass secret", "pass xxxxxx"},   {"  Acct money", "Acct xxxxxx"},
        {"\tPASS secret", "PASS xxxxxx"}, {"PASSWORD secret", "PASSWORD secret"},
        {"USER joe", "USER joe"},
    };
    fixtures::Script script{Send("220 ready")};
    // The server expects the real text, which shows that the mask touches the log and not the
    // wire.
    for (size_t i = 0; i < std::size(cases); ++i) script.push_back(Expect(cases[i].command, "230 ok"));
    fixtures::ScriptedFtpServer server(script);
    Connect(server);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(SendCommand(session_, sock_, "%s", c.command), 2);
        EXPECT_TRUE(WasLogged(c.logged));
    }
    // No secret in clear anywhere else (PASSWORD is no verb the mask knows).
    for (int i = 0; i < MessageCount(); ++i) {
        const std::string line = MessageLine(i);
        if (!line.starts_with("PASSWORD")) { EXPECT_EQ(line.find("secret"), std::string::npos) << line; }
        EXPECT_EQ(line.find("money"), std::string::npos) << line;
    }
    EXPECT_TRUE(server.Completed());
}

TEST_F(SendTest, CommandTextGoesOutAsFormattedAndTrimmed) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("RETR 100%_done %s.txt", "150 here"),
        Expect("NOOP", "200 ok"),
    });
    Connect(server);
    // The percent signs arrive through an argument, so they must not be read as a format again on
    // the way out. Class 1 is the preliminary 150 reply.
    EXPECT_EQ(SendCommand(session_, sock_, "%s", "RETR 100%_done %s.txt"), 1);
    EXPECT_EQ(SendCommand(session_, sock_, "%s \t\r\n", "NOOP"), 2);
    EXPECT_EQ(session_.state.last_code, 200);
    EXPECT_TRUE(server.Completed());
}

TEST_F(SendTest, OverlongCommandIsNotSent) {
    // "DELE " and 286 letters make 291 characters, the longest command accepted here; one more
    // letter is refused whole instead of being cut, since a cut name could be another file's.
    const std::string fits = "DELE " + std::string(286, 'a');
    fixtures::ScriptedFtpServer server({Send("220 ready"), Expect(fits, "250 gone")});
    Connect(server);
    EXPECT_EQ(SendCommand(session_, sock_, "%s", (fits + "b").c_str()), 0);
    EXPECT_EQ(SendCommand(session_, sock_, "%s", fits.c_str()), 2);
    EXPECT_TRUE(server.Completed());
}

// A line break inside the text would make a second command of what follows
// it; nothing of such a text goes out, and the next command is the next
// thing the server sees.
TEST_F(SendTest, TextWithALineBreakOrZeroByteInsideIsNotSent) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"CR LF", "STOR report.txt\r\nDELE victim.txt"},
        {"LF", "RETR a\nDELE b"},
        {"CR", "RETR a\rDELE b"},
        {"break before the trailing blanks", "RETR a\r\nDELE b \r\n"},
    };
    // NOOP is the only command in the script, so any part of a refused text that got through would
    // be seen as a wrong command.
    fixtures::ScriptedFtpServer server({Send("220 ready"), Expect("NOOP", "200 ok")});
    Connect(server);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearMessageHistory();
        EXPECT_EQ(SendCommand(session_, sock_, "%s", c.text.c_str()), 0);
        EXPECT_TRUE(WasLogged("command holds a line break or a zero byte, not sent"));
        // SendLine takes a writable buffer, so it gets a copy. It makes the same check by itself,
        // for callers that do not come through SendCommand.
        std::string line = c.text;
        EXPECT_EQ(SendLine(session_, sock_, line.data()), -1);
    }
    ClearMessageHistory();
    // The zero byte comes in through %c. Taken as a C string the result would end at "RETR a", so
    // the check has to use the formatted length.
    EXPECT_EQ(SendCommand(session_, sock_, "RETR a%cDELE b", 0), 0);
    EXPECT_TRUE(WasLogged("command holds a line break or a zero byte, not sent"));
    EXPECT_EQ(SendCommand(session_, sock_, "NOOP"), 2);
    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(server.commands(), std::vector<std::string>{"NOOP"});
}

// A command naming a file keeps the blanks the name ends in; any other
// command loses its trailing blanks. Neither keeps a line break.
TEST_F(SendTest, OnlyNameCommandsKeepTrailingBlanks) {
    fixtures::ScriptedFtpServer server({Send("220 ready"), Expect("NOOP", "200 ok"),
                                        Expect("RETR zxbox   ", "550 none"), Expect("CWD zx dir ", "250 ok"),
                                        Expect("RETR zx", "550 none")});
    Connect(server);
    EXPECT_EQ(SendCommand(session_, sock_, "%s", "NOOP  \t"), 2);
    EXPECT_EQ(SendNameCommand(session_, sock_, "RETR %s", "zxbox   "), 5);
    // The line break is dropped and the blank before it stays, as part of the name: "zx dir " goes
    // out.
    EXPECT_EQ(SendNameCommand(session_, sock_, "CWD %s", "zx dir \r\n"), 2);
    // Here the blank stands behind the break and goes with it, leaving "zx".
    EXPECT_EQ(SendNameCommand(session_, sock_, "RETR %s", "zx\r "), 5);
    EXPECT_TRUE(server.Completed());
}

// SIZE, MDTM and MFMT name the file as the other name commands do.
TEST_F(SendTest, FileFactsNameAFileWithItsTrailingBlanks) {
    // Set by hand, since the script has no exchange in which the server would announce these
    // features.
    session_.features.size = session_.features.mdtm = session_.features.mfmt = true;
    fixtures::ScriptedFtpServer server({Send("220 ready"), Expect("SIZE zxbox  ", "213 5"),
                                        Expect("MDTM zxbox  ", "213 20240102030405"),
                                        Expect("MFMT 20240102030405 zxbox  ", "213 Modify=20240102030405;")});
    Connect(server);
    EXPECT_EQ(AskRemoteSize(session_, sock_, "zxbox  "), 5);
    const std::optional<FileTime> time = AskRemoteTime(session_, sock_, "zxbox  ");
    ASSERT_TRUE(time.has_value());
    // The time read through MDTM goes back through MFMT and has to give the same fourteen digits,
    // so a time zone shift in only one of the two conversions would fail here.
    EXPECT_EQ(SetRemoteTime(session_, sock_, "zxbox  ", static_cast<std::time_t>(time->seconds)), 2);
    EXPECT_TRUE(server.Completed());
}

TEST_F(SendTest, NoConnectionSendsNothing) {
    char text[] = "NOOP";
    // The two calls report a missing connection differently: SendLine by -1, SendCommand by 0 and
    // a logged line.
    EXPECT_EQ(SendLine(session_, -1, text), -1);
    ClearMessageHistory();
    EXPECT_EQ(SendCommand(session_, -1, "NOOP"), 0);
    EXPECT_TRUE(WasLogged("Not connected"));
}

// State shared with the hook below.
int g_hook_socket = -1;
Session* g_hook_session = nullptr;
// -1 means that the hook has not sent its command yet; any class from SendCommand replaces it, so
// the attempt is made once.
int g_inner_class = -1;

// The server holds back its reply to STAT for 100 ms, which gives the hook time to run while that
// command is still in progress. Waiting there for STAT to finish would never end, because the wait
// would be inside STAT itself.
TEST_F(SendTest, CommandFromInsideTheHookIsRefusedNotDeadlocked) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("STAT", "").Stall(std::chrono::milliseconds{100}).Reply("211 status"),
    });
    Connect(server);
    g_hook_socket = sock_;
    g_hook_session = &session_;
    g_inner_class = -1;
    net::SetBlockingHook([] {
        if (g_inner_class == -1) g_inner_class = SendCommand(*g_hook_session, g_hook_socket, "NOOP");
        return false;
    });
    EXPECT_EQ(SendCommand(session_, sock_, "STAT"), 2);
    EXPECT_EQ(g_inner_class, 0);
    EXPECT_TRUE(WasLogged("[x] cmd in progress, refused"));
    EXPECT_EQ(server.commands(), std::vector<std::string>{"STAT"});
}

TEST_F(SendTest, SendLineWaitsForTheOtherThreadsOperation) {
    fixtures::ScriptedFtpServer server({Send("220 ready"), Expect("NOOP", "200 ok")});
    Connect(server);
    // Set by hand to look like an operation of another thread. SendLine has to wait until the
    // helper thread clears it, about 30 ms later.
    session_.state.busy = 1;
    std::thread other([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        session_.state.busy = 0;
    });
    char text[] = "NOOP";
    // Four letters and the CR LF make 6 bytes.
    EXPECT_EQ(SendLine(session_, sock_, text), 6);
    other.join();
    EXPECT_TRUE(WasLogged("[x] cmd in progress, yielding"));
    EXPECT_TRUE(server.WaitForCommands(1));

    session_.state.busy = 1;
    std::thread aborter([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        session_.state.aborted = true;
    });
    // busy is still set here, so only the abort can end the wait; the line is then given up, not
    // sent late.
    EXPECT_EQ(SendLine(session_, sock_, text), -1);
    aborter.join();
    session_.state.busy = 0;
    // Still the one NOOP from the first half.
    EXPECT_EQ(server.commands().size(), 1u);
}

}  // namespace
