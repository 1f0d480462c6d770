/*
 * Plays short dialogues between the scripted server and a raw client over loopback. A script is a
 * list of steps that the server takes in order: it sends replies, matches commands and moves data.
 * Afterwards the test asks the server whether the script was completed and what it recorded of
 * commands, replies and data. The client has to read its replies in the script's order, greeting
 * first, because they all come over one control connection.
 */
#include "fixtures/raw_ftp_client.h"
#include "fixtures/scripted_ftp_server.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace fixtures;

TEST(ScriptedFtpServer, PlaysADialogueWithPassiveAndActiveTransfers) {
    ScriptedFtpServer server({
        Send("220-Welcome\n220 ready"),
        Expect("USER joe", "331 Password required"),
        ExpectPrefix("PASS ", "230 Logged in"),
        Expect("PASV").Pasv(),
        Expect("RETR a.txt", "150 Opening").SendData("hello\r\n"),
        ExpectPrefix("PORT ", "200 PORT ok"),
        Expect("STOR b.txt", "150 Ready").ReceiveData().Complete("226 Stored"),
        Expect("QUIT", "221 Bye"),
    });
    RawFtpClient c(server.port());
    EXPECT_EQ(c.ReadReply(), "220-Welcome\n220 ready");
    EXPECT_EQ(c.Login("joe", "secret"), 230);

    int data = c.OpenPassive();
    EXPECT_EQ(c.Command("RETR a.txt"), "150 Opening");
    EXPECT_EQ(ReadAllAndClose(data), "hello\r\n");
    // The RETR step names no completion, so the default one follows its data; the STOR step
    // replaces it with its own text through Complete.
    EXPECT_EQ(c.ReadReply(), "226 Transfer complete");

    int listener = c.OpenActive();
    EXPECT_EQ(c.Command("STOR b.txt"), "150 Ready");
    int conn = AcceptWithin(listener);
    // Closed before the assertion, which would leave the test and the listener open if the accept
    // failed.
    close(listener);
    ASSERT_GE(conn, 0);
    WriteAllAndClose(conn, "uploaded bytes");
    EXPECT_EQ(c.ReadReply(), "226 Stored");
    EXPECT_EQ(c.Command("QUIT"), "221 Bye");

    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(server.data_received(), std::vector<std::string>{"uploaded bytes"});
    EXPECT_EQ(server.commands().front(), "USER joe");
    // The script separates lines with a bare line feed, but CR LF goes out on the wire: 11 + 2
    // bytes for the first line and 9 + 2 for the second make 24.
    EXPECT_EQ(server.sent().substr(0, 24), "220-Welcome\r\n220 ready\r\n");
}

TEST(ScriptedFtpServer, UnexpectedCommandGets500AndFailsCompletion) {
    ScriptedFtpServer server({Send("220 ready"), Expect("USER joe", "331 Password required")});
    RawFtpClient c(server.port());
    c.ReadReply();
    // The wrong command does not use up the step: USER joe still gets its 331 on the next line.
    // The mismatch is remembered all the same, so Completed fails although every step was played
    // in the end.
    EXPECT_EQ(c.Command("USER bob"), "500 Unexpected command");
    EXPECT_EQ(c.Command("USER joe"), "331 Password required");
    auto result = server.Completed();
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("got \"USER bob\""), std::string::npos) << result.message();
}

// Packet splits and raw bytes must arrive as exactly the bytes the script gives.
TEST(ScriptedFtpServer, SplitRawAndDroppedRepliesKeepTheirBytes) {
    struct Case {
        const char* name;
        Step step;
        std::string wire;
    };
    const std::string long_line(2000, 'x');
    std::vector<Case> cases = {
        {"split", Send("220 ready").Split({2, 5}, milliseconds{5}), "220 ready\r\n"},
        {"two replies in one packet", Send("").Raw("220 one\r\n220 two\r\n"), "220 one\r\n220 two\r\n"},
        {"line without line feed", Send("").Raw(long_line), long_line},
        {"dropped mid-reply", Send("421 going away").CloseAfter(5), "421 g"},
        {"dropped instead", Send("220 never").Drop(), ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedFtpServer server({c.step});
        int fd = ConnectLoopback(server.port());
        ASSERT_GE(fd, 0);
        // Where the script closes the connection, reading to its end also shows that nothing
        // follows the expected bytes. Otherwise the end may not come while the test waits, so the
        // loop stops at the expected length; recv may return less than that at a time.
        if (c.step.close_after) {
            EXPECT_EQ(ReadAllAndClose(fd), c.wire);
        } else {
            std::string got;
            char buf[4096];
            while (got.size() < c.wire.size()) {
                ssize_t n = recv(fd, buf, sizeof buf, 0);
                if (n <= 0) break;
                got.append(buf, static_cast<std::size_t>(n));
            }
            close(fd);
            EXPECT_EQ(got, c.wire);
        }
        EXPECT_TRUE(server.WaitUntilDone());
    }
}

TEST(ScriptedFtpServer, UrgentAbortIsRecordedWithoutTelnetBytes) {
    ScriptedFtpServer server({Send("220 ready"), Expect("ABOR", "226 Aborted")});
    RawFtpClient c(server.port());
    c.ReadReply();
    c.SendRaw("\xFF\xF4\xFF");
    // MSG_OOB marks a single byte as urgent, so this one is sent apart from the three before it.
    // One recorded line with both flags set shows that these bytes neither became a command of
    // their own nor kept ABOR from matching its step.
    ASSERT_EQ(send(c.fd(), "\xF2", 1, MSG_OOB), 1);
    c.SendRaw("ABOR\r\n");
    EXPECT_EQ(c.ReadReply(), "226 Aborted");
    EXPECT_TRUE(server.Completed());
    auto lines = server.received();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].telnet);
    EXPECT_TRUE(lines[0].urgent);
}

TEST(ScriptedFtpServer, ServesConnectionsInSequence) {
    // The outer list has one script per connection, played in the order of connecting.
    // CloseAfter(10) lets the whole first reply out, 8 characters and CR LF, before the connection
    // ends.
    ScriptedFtpServer server(
        {{Send("421 busy").CloseAfter(10)}, {Send("220 ready"), Expect("QUIT", "221 Bye")}});
    {
        RawFtpClient first(server.port());
        EXPECT_EQ(first.ReadReply(), "421 busy");
    }
    RawFtpClient second(server.port());
    EXPECT_EQ(second.ReadReply(), "220 ready");
    EXPECT_EQ(second.Command("QUIT"), "221 Bye");
    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(server.connections_accepted(), 2u);
}

TEST(ScriptedFtpServer, PasvReplyOverrideAndCompletionFirst) {
    // The server puts the two halves of its real data port in place of {p1} and {p2}, while the
    // address stays as the script gives it.
    ScriptedFtpServer server({
        Send("220 ready"),
        Expect("PASV", "227 Entering Passive Mode (10,0,0,1,{p1},{p2})").Pasv(),
        Expect("LIST", "150 Here").SendData("a\r\n").Complete("226 Done", Completion::BeforeData),
    });
    RawFtpClient c(server.port());
    c.ReadReply();
    int data = c.OpenPassive();  // connects to loopback whatever the address said
    EXPECT_EQ(c.Command("LIST"), "150 Here");
    // BeforeData sends the 226 ahead of the data, so it can be read while the data connection is
    // still unread.
    EXPECT_EQ(c.ReadReply(), "226 Done");
    EXPECT_EQ(ReadAllAndClose(data), "a\r\n");
    EXPECT_TRUE(server.Completed());
    EXPECT_NE(server.sent().find("(10,0,0,1,"), std::string::npos);
}

// Read only after the reset and the confirmation, the data connection still
// gives every byte sent, and then the reset instead of an end.
TEST(ScriptedFtpServer, AResetDataConnectionGivesItsDataAndThenTheReset) {
    ScriptedFtpServer server({
        Send("220 ready"),
        Expect("PASV").Pasv(),
        Expect("RETR f", "150 Opening").SendData("partial").ResetData(),
    });
    RawFtpClient c(server.port());
    c.ReadReply();
    int data = c.OpenPassive();
    EXPECT_EQ(c.Command("RETR f"), "150 Opening");
    EXPECT_EQ(c.ReadReply(), "226 Transfer complete");
    char buf[64];
    ASSERT_EQ(recv(data, buf, sizeof buf, 0), 7);
    EXPECT_EQ(std::string(buf, 7), "partial");
    // An orderly close would return 0 here; the reset shows as -1 with ECONNRESET.
    EXPECT_EQ(recv(data, buf, sizeof buf, 0), -1);
    EXPECT_EQ(errno, ECONNRESET);
    close(data);
    EXPECT_TRUE(server.Completed());
}

}  // namespace
