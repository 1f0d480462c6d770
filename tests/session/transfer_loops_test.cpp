#include <random>
#include <sys/socket.h>
#include <unistd.h>

#include "fixtures/scripted_ftp_server.h"
#include "platform/gui/codes.h"
#include "session/remote_commands.h"
#include "session/transfer_drivers.h"
#include "session/transfer_loops.h"
#include "transfer_session_test.h"

namespace {

using fixtures::Expect;
using fixtures::Send;
using transfer_test::ReadText;
using transfer_test::WasLogged;

class LoopTest : public transfer_test::TransferTest {};

std::string RandomBytes(std::size_t n) {
    std::mt19937 gen(777);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
}

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string s;
    s.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) s += piece;
    return s;
}

// Transfers several times larger than the loops' file buffer: the bytes
// between two of its flushes, a CR LF split by one, and the short end.
struct LargeCase {
    const char* name;
    TransferType type;
    int block;  // RBP for a download, SBP for an upload
    std::string wire;
    std::string local;
};

std::vector<LargeCase> LargeCases() {
    std::string binary = RandomBytes((3 << 20) + 123);
    return {
        {"binary", 'I', 4096, binary, binary},
        {"binary, odd block", 'I', 100, binary, binary},
        // Odd blocks of CR LF pairs end on a CR every other block, one of
        // them just before the buffer is written out.
        {"ascii", 'A', 4095, Repeat("\r\n", 1500000) + "x\r", Repeat("\n", 1500000) + "x\r"},
    };
}

TEST_F(LoopTest, LargeDownloadsArriveIntact) {
    for (const LargeCase& c : LargeCases()) {
        SCOPED_TRACE(c.name);
        fixtures::Script script{Send("220 ready")};
        if (c.type != 'A') script.push_back(Expect("TYPE I", "200 ok"));
        script.push_back(Expect("PASV").Pasv());
        script.push_back(Expect("RETR f", "150 Opening").SendData(c.wire));
        fixtures::ScriptedFtpServer server(script);
        g_live_profile.passive = true;
        g_options.rbp = c.block;
        Connect(server.host(), server.port());
        EXPECT_EQ(ReceiveFile(g_default_session, g_session.ctrl_skt, "RETR f", Local("f").c_str(), c.type),
                  2);
        EXPECT_TRUE(ReadText(Local("f")) == c.local);
        EXPECT_TRUE(transfer_test::LogContains("Received " + std::to_string(c.wire.size()) + " bytes"));
        EXPECT_TRUE(server.Completed());
        Disconnect();
    }
}

TEST_F(LoopTest, LargeUploadsArriveIntact) {
    for (const LargeCase& c : LargeCases()) {
        SCOPED_TRACE(c.name);
        fixtures::Script script{Send("220 ready")};
        if (c.type != 'A') script.push_back(Expect("TYPE I", "200 ok"));
        script.push_back(Expect("PASV").Pasv());
        script.push_back(Expect("STOR f", "150 Opening").ReceiveData());
        fixtures::ScriptedFtpServer server(script);
        g_live_profile.passive = true;
        g_options.sbp = c.block;
        Connect(server.host(), server.port());
        // What a download turns into the local form, an upload turns back;
        // a CR that stood alone stays one.
        transfer_test::WriteText(Local("f"), c.local);
        EXPECT_EQ(SendFile(g_default_session, g_session.ctrl_skt, "STOR f", Local("f").c_str(), c.type), 2);
        ASSERT_EQ(server.data_received().size(), 1u);
        EXPECT_TRUE(server.data_received()[0] == c.wire);
        EXPECT_TRUE(server.Completed());
        Disconnect();
    }
}

// A disk that fills up while the buffer is written out: one ABOR, one
// message, the old file kept, a failure even where the server confirms
// the transfer, and every reply the ABOR draws read, however the server
// answers it, so the next command gets its own.
TEST_F(LoopTest, AWriteFailureAbortsOnceAndReadsEveryReply) {
    struct Case {
        const char* name;
        std::size_t size;
        const char* completion;  // nullptr: the server gives none
        const char* abor_reply;
    };
    const Case cases[] = {
        {"in the middle: 426, then 226", std::size_t{4} << 20, "426 Transfer aborted", "226 ABOR successful"},
        {"after the end: 226, then 225", 200000, "226 Transfer complete", "225 No transfer to ABOR"},
        {"one reply for both: 225", 200000, nullptr, "225 ABOR command successful; data channel closed."},
        {"one reply for both: 226", 200000, nullptr, "226 ABOR command successful."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::Step retr =
            Expect("RETR big", "150 Opening").SendData(RandomBytes(c.size)).ClientMayBreakOff();
        if (c.completion)
            retr.Complete(c.completion);
        else
            retr.CompleteNever();
        fixtures::ScriptedFtpServer server({
            Send("220 ready"),
            Expect("TYPE I", "200 ok"),
            Expect("PASV").Pasv(),
            retr,
            Expect("ABOR", c.abor_reply),
            Expect("PWD", "257 \"/home\""),
        });
        g_live_profile.passive = true;
        transfer_test::WriteText(Local("big"), "old");
        Connect(server.host(), server.port());
        const std::size_t boxes = platform_.MessageBoxes().size();

        int cls = transfer_test::WithFullDiskAfter(1000, [&] {
            return ReceiveFile(g_default_session, g_session.ctrl_skt, "RETR big", Local("big").c_str(), 'I');
        });

        EXPECT_NE(cls, 2);
        EXPECT_EQ(PrintDir(g_default_session, g_session.ctrl_skt), 2);
        EXPECT_EQ(g_session.last_code, 257);
        EXPECT_EQ(platform_.MessageBoxes().size(), boxes + 1);
        int abors = 0;
        for (const auto& line : server.received()) abors += line.line == "ABOR";
        EXPECT_EQ(abors, 1);
        // What fits the socket buffers may have come whole before the write failed.
        if (c.size > (std::size_t{1} << 20)) {
            EXPECT_FALSE(transfer_test::LogContains("Received " + std::to_string(c.size) + " bytes"));
        }
        EXPECT_EQ(ReadText(Local("big")), "old");
        EXPECT_EQ(FileCount(), 1);
        EXPECT_TRUE(server.Completed());
        Disconnect();
    }
}

// Between two blocks the loop lets the user act; a command started there
// (a menu's PWD, say) must be refused, since the connection it would wait
// for is held by this very loop on this very thread.
TEST_F(LoopTest, ACommandStartedBetweenBlocksIsRefused) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("RETR f", "150 Opening").SendData(std::string(20000, 'z')),
    });
    g_live_profile.passive = true;
    Connect(server.host(), server.port());
    bool pumped_between_blocks = false;
    bool inside_hook = false;
    int cls = -1;
    platform_.on_pump = [&] {
        if (net::IsBlocking() || pumped_between_blocks) return;
        pumped_between_blocks = true;
        inside_hook = InsideBlockingHook();
        if (inside_hook) cls = SendCommand(g_default_session, g_session.ctrl_skt, "PWD");
    };
    EXPECT_EQ(ReceiveFile(g_default_session, g_session.ctrl_skt, "RETR f", Local("f").c_str(), 'I'), 2);
    ASSERT_TRUE(pumped_between_blocks);
    EXPECT_TRUE(inside_hook);
    EXPECT_EQ(cls, 0);
    EXPECT_TRUE(WasLogged("[x] cmd in progress, refused"));
    EXPECT_EQ(ReadText(Local("f")), std::string(20000, 'z'));
    EXPECT_TRUE(server.Completed());
}

// A step waits for the socket like any other call, whether the kernel
// splices a download or an upload's piece goes out in one send: a cancel
// while it waits ends the transfer at once, and the session is left as
// after any other cancel.
TEST_F(LoopTest, CancelWhileASpliceWaitsEndsTheDownload) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("RETR big", "150 Opening")
            .SendData(RandomBytes(3 << 20))
            .HoldDataAfter((1 << 20) + 7)
            .Complete("426 Transfer aborted"),
    });
    g_live_profile.passive = true;
    transfer_test::WriteText(Local("big"), "old");
    Connect(server.host(), server.port());
    bool stepped = false;
    bool cancelled = false;
    platform_.on_pump = [&] {
        if (!net::IsBlocking()) {
            stepped = true;
        } else if (stepped && !cancelled) {
            cancelled = true;
            platform_.Modeless("DLG_ABORT")->Click(gui::kIdCancel);
        }
    };

    EXPECT_EQ(ReceiveFile(g_default_session, g_session.ctrl_skt, "RETR big", Local("big").c_str(), 'I'), 4);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(WasLogged("recv: Blocking call cancelled"));
    EXPECT_TRUE(transfer_test::LogContains("transfer failed"));
    EXPECT_TRUE(WasLogged("You MAY have to press Cancel and/or Close this connection."));
    EXPECT_EQ(ReadText(Local("big")), "old");
    EXPECT_EQ(FileCount(), 1);
    EXPECT_TRUE(server.Completed());
}

// A Cancel while a piece is being sent ends the send at once; one between
// two pieces ends the loop with the file half sent, which the server takes
// for the end of the file and confirms: both are failures. The status
// dialog's Cancel stops the upload the same way, besides telling the
// server with ABOR, which a server that reads its control connection only
// after the data answers then; the next command gets its own reply.
TEST_F(LoopTest, ACancelledUploadFailsWhereverTheCancelLands) {
    struct Case {
        const char* name;
        bool while_sending;
        bool from_dialog;
        std::size_t size;
    };
    // Far more than the socket buffers hold before the server reads.
    const std::size_t large = std::size_t{32} << 20;
    const Case cases[] = {
        {"while a piece is sent", true, false, large},
        {"between two pieces", false, false, std::size_t{3} << 20},
        {"in the status dialog, while a piece is sent", true, true, large},
        {"in the status dialog, between two pieces", false, true, std::size_t{3} << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::Script script{
            Send("220 ready"),
            Expect("TYPE I", "200 ok"),
            Expect("PASV").Pasv(),
            Expect("STOR big", "150 Opening").ReceiveData(),
        };
        if (c.from_dialog) script.push_back(Expect("ABOR", "225 No transfer to ABOR"));
        script.push_back(Expect("PWD", "257 \"/home\""));
        fixtures::ScriptedFtpServer server(script);
        g_live_profile.passive = true;
        // The server confirms only once it has read what was sent, which a
        // slow run (the thread sanitizer's) takes longer for than two short
        // ticks.
        g_options.timeout_tick_ms = 1000;
        transfer_test::WriteText(Local("big"), RandomBytes(c.size));
        Connect(server.host(), server.port());
        bool cancelled = false;
        // The loop opens the status dialog before its first piece; a busy
        // machine pumps in the waits before it too (the data connection,
        // the 150), which are not what this case is about.
        platform_.on_pump = [&] {
            gui::memory::MemoryDialog* status = platform_.Modeless("DLG_ABORT");
            if (status && status->IsDialogVisible() && net::IsBlocking() == c.while_sending && !cancelled) {
                cancelled = true;
                if (c.from_dialog)
                    status->Click(gui::kIdCancel);
                else
                    platform_.SendCommand(9033, 0);
            }
        };

        EXPECT_EQ(SendFile(g_default_session, g_session.ctrl_skt, "STOR big", Local("big").c_str(), 'I'), 0);
        platform_.on_pump = nullptr;
        EXPECT_TRUE(cancelled);
        if (c.while_sending) { EXPECT_TRUE(WasLogged("send: Blocking call cancelled")); }
        EXPECT_TRUE(transfer_test::LogContains("transfer failed"));
        ASSERT_EQ(server.data_received().size(), 1u);
        EXPECT_LT(server.data_received()[0].size(), c.size);
        EXPECT_EQ(PrintDir(g_default_session, g_session.ctrl_skt), 2);
        EXPECT_EQ(g_session.last_code, 257);
        EXPECT_TRUE(server.Completed());
        Disconnect();
    }
}

// A server that breaks an upload off: the next send fails, it is reported,
// and the upload failed.
TEST_F(LoopTest, AnUploadTheServerBreaksOffFails) {
    for (TransferType type : {'I', 'A'}) {
        SCOPED_TRACE(type);
        fixtures::Script script{Send("220 ready")};
        if (type == 'I') script.push_back(Expect("TYPE I", "200 ok"));
        script.push_back(Expect("PASV").Pasv());
        script.push_back(Expect("STOR big", "150 Opening")
                             .ReceiveData()
                             .CloseDataAfter(1 << 20)
                             .Complete("426 Connection closed; transfer aborted"));
        fixtures::ScriptedFtpServer server(script);
        g_live_profile.passive = true;
        transfer_test::WriteText(Local("big"), RandomBytes(32 << 20));
        Connect(server.host(), server.port());

        EXPECT_EQ(SendFile(g_default_session, g_session.ctrl_skt, "STOR big", Local("big").c_str(), type), 4);
        EXPECT_TRUE(transfer_test::LogContains("send: "));
        EXPECT_TRUE(transfer_test::LogContains("transfer failed"));
        EXPECT_TRUE(server.Completed());
        Disconnect();
    }
}

// A server that reads an upload slowly but never stops: a piece of the
// upload then takes longer than the reply time-out to go out, yet no wait
// for the server to take more does, and the upload completes. A small send
// buffer keeps each of those waits short.
TEST_F(LoopTest, AServerThatTakesAnUploadSlowlyIsNotTimedOut) {
    const std::string data = RandomBytes(2 << 20);
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("STOR slow", "150 Opening")
            .Stall(std::chrono::milliseconds{20})
            .ReceiveData()
            .ReceiveSlowly(std::chrono::milliseconds{4})
            .Complete("226 done"),
    });
    g_live_profile.passive = true;
    transfer_test::WriteText(Local("slow"), data);
    Connect(server.host(), server.port());
    bool small_buffer = false;
    platform_.on_pump = [&] {
        if (!small_buffer && g_session.data_skt != -1) {
            int bytes = 32 << 10;
            small_buffer = setsockopt(g_session.data_skt, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes) == 0;
        }
    };

    EXPECT_EQ(SendFile(g_default_session, g_session.ctrl_skt, "STOR slow", Local("slow").c_str(), 'I'), 2);
    EXPECT_TRUE(small_buffer);
    EXPECT_FALSE(WasLogged("Timer cancelled blocking call"));
    ASSERT_EQ(server.data_received().size(), 1u);
    EXPECT_TRUE(server.data_received()[0] == data);
}

// A download's file is new and empty as a rule; one that is not loses what
// it held rather than keeping the tail of it behind the new bytes.
TEST_F(LoopTest, AFileThatIsNotEmptyIsEmptiedFirst) {
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair), 0);
    ASSERT_EQ(write(pair[1], "new", 3), 3);
    close(pair[1]);
    transfer_test::WriteText(Local("f"), "old and longer");
    g_session.connected = true;
    EXPECT_EQ(ReceiveLoop(g_default_session, pair[0], Local("f").c_str(), true, kQuietTransfer), 1);
    close(pair[0]);
    EXPECT_EQ(ReadText(Local("f")), "new");
}

}  // namespace
