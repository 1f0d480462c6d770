#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

#include "fixtures/real_ftp_server.h"
#include "platform/gui/codes.h"
#include "session/remote_commands.h"
#include "session/transfer_drivers.h"
#include "transfer_session_test.h"

namespace {

using fixtures::RealServerKind;
using transfer_test::ReadText;
using transfer_test::WriteText;

std::string RandomBytes(std::size_t n) {
    std::mt19937 gen(12345);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
}

// Lines of 0 to 199 letters, LF-terminated but the last, n bytes in all.
std::string RandomLines(std::size_t n) {
    std::mt19937 gen(54321);
    std::string s;
    s.reserve(n);
    while (s.size() < n) {
        std::size_t length = std::min<std::size_t>(gen() % 200, n - s.size());
        for (std::size_t i = 0; i < length; ++i) s += static_cast<char>('a' + gen() % 26);
        if (s.size() < n) s += '\n';
    }
    return s;
}

// The byte count of the logged "Received N bytes ..." line, -1 without one.
long long ReceivedBytes() {
    for (int i = 0; i < MessageCount(); ++i) {
        long long bytes = 0;
        if (std::sscanf(MessageLine(i).c_str(), "Received %lld bytes", &bytes) == 1) return bytes;
    }
    return -1;
}

class RealServerTransfer : public transfer_test::TransferTest,
                           public ::testing::WithParamInterface<RealServerKind> {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        server_ = fixtures::StartRealFtpServer(GetParam());
        session_.profile.timeout = 30;
        g_options.timeout_tick_ms = 5000;
        Connect(server_->host(), server_->port());
        ASSERT_EQ(SendCommand(session_, session_.state.ctrl_skt, "USER %s", server_->user().c_str()), 3);
        ASSERT_EQ(SendCommand(session_, session_.state.ctrl_skt, "PASS %s", server_->password().c_str()), 2);
    }
    void TearDown() override {
        TransferTest::TearDown();
        server_.reset();
    }
    int Ctrl() const { return session_.state.ctrl_skt; }
    std::unique_ptr<fixtures::RealFtpServer> server_;
};

TEST_P(RealServerTransfer, BinaryAndAsciiBothWaysInBothModes) {
    const std::string binary = RandomBytes(300000);
    const std::string text = "first line\nsecond\n\n\tindented\nno end";
    for (bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        session_.profile.passive = passive;
        std::string b = passive ? "p.bin" : "a.bin";
        std::string t = passive ? "p.txt" : "a.txt";

        WriteText(Local(b), binary);
        ASSERT_EQ(SendFile(session_, Ctrl(), ("STOR " + b).c_str(), Local(b).c_str(), 'I'), 2);
        EXPECT_EQ(server_->ReadFile(b), binary);
        ASSERT_EQ(ReceiveFile(session_, Ctrl(), ("RETR " + b).c_str(), Local(b + ".back").c_str(), 'I'), 2);
        EXPECT_EQ(ReadText(Local(b + ".back")), binary);

        WriteText(Local(t), text);
        ASSERT_EQ(SendFile(session_, Ctrl(), ("STOR " + t).c_str(), Local(t).c_str(), 'A'), 2);
        // A server that converts stores the text in its own form; one that
        // does not keeps the protocol's CR LF.
        std::string stored = server_->ReadFile(t);
        EXPECT_TRUE(stored == text || stored == "first line\r\nsecond\r\n\r\n\tindented\r\nno end") << stored;
        ASSERT_EQ(ReceiveFile(session_, Ctrl(), ("RETR " + t).c_str(), Local(t + ".back").c_str(), 'A'), 2);
        EXPECT_EQ(ReadText(Local(t + ".back")), text);
    }
}

// Several MiB, of a size that is a multiple of no step or buffer size: every
// step boundary falls inside the data and the last step is a short one.
TEST_P(RealServerTransfer, LargeFilesOfOddSizeArriveWholeBothWaysInBothModes) {
    struct Case {
        const char* name;
        TransferType type;
        std::string data;
    };
    const Case cases[] = {
        {"binary", 'I', RandomBytes((5 << 20) + 4321)},
        {"ascii", 'A', RandomLines((3 << 20) + 999)},
    };
    for (bool passive : {true, false}) {
        session_.profile.passive = passive;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(passive ? "passive, " : "active, ") + c.name);
            std::string name = std::string(passive ? "p-" : "a-") + c.name;
            WriteText(Local(name), c.data);
            ClearMessageHistory();
            ASSERT_EQ(SendFile(session_, Ctrl(), ("STOR " + name).c_str(), Local(name).c_str(), c.type), 2);
            ASSERT_EQ(ReceiveFile(session_, Ctrl(), ("RETR " + name).c_str(), Local(name + ".back").c_str(),
                                  c.type),
                      2);
            EXPECT_TRUE(ReadText(Local(name + ".back")) == c.data);
            if (c.type == 'I') {
                EXPECT_TRUE(server_->ReadFile(name) == c.data);
                std::string bytes = std::to_string(c.data.size()) + " bytes";
                EXPECT_TRUE(transfer_test::LogContains("Transmitted " + bytes));
                EXPECT_TRUE(transfer_test::LogContains("Received " + bytes));
            }
        }
    }
}

TEST_P(RealServerTransfer, CancelledDownloadLeavesTheOldFile) {
    server_->PutFile("big.bin", RandomBytes(8 << 20));
    for (bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        session_.profile.passive = passive;
        WriteText(Local("big.bin"), "old version");
        ClearMessageHistory();
        bool cancelled = false;
        platform_.on_pump = [&] {
            if (auto* dlg = platform_.Modeless("DLG_ABORT"); !cancelled && dlg && dlg->IsDialogVisible()) {
                dlg->Click(gui::kIdCancel);
                cancelled = true;
            }
        };
        ReceiveFile(session_, Ctrl(), "RETR big.bin", Local("big.bin").c_str(), 'I');
        platform_.on_pump = nullptr;
        // Cancel is pressed at the first block, or in a wait inside it; the
        // loop stops there, long before the whole file is in (the waits for
        // the server's answers to the abort may still pump).
        EXPECT_TRUE(cancelled);
        long long received = ReceivedBytes();
        EXPECT_GE(received, 0);
        EXPECT_LT(received, 8 << 20);
        EXPECT_EQ(ReadText(Local("big.bin")), "old version");
        EXPECT_EQ(FileCount(), 1);
        // The session goes on: whatever the server still had to say about
        // the broken transfer, a new connection starts clean.
        Disconnect();
        Connect(server_->host(), server_->port());
        ASSERT_EQ(SendCommand(session_, Ctrl(), "USER %s", server_->user().c_str()), 3);
        ASSERT_EQ(SendCommand(session_, Ctrl(), "PASS %s", server_->password().c_str()), 2);
    }
}

// A transfer broken off with ABOR, by the status dialog's Cancel of an
// upload or by a download's failed write: each server answers the ABOR in
// its own way, and once every reply is read the session goes on in step,
// its next commands and a whole upload answered by their own replies.
TEST_P(RealServerTransfer, AnAbortedTransferLeavesTheRepliesInStep) {
    server_->PutFile("big.bin", RandomBytes(8 << 20));
    WriteText(Local("up.bin"), RandomBytes(32 << 20));
    WriteText(Local("small.bin"), "after the abort");
    struct Case {
        const char* name;
        std::function<int()> transfer;
    };
    const Case cases[] = {
        {"upload cancelled in the status dialog",
         [this] {
             platform_.on_pump = [this] {
                 if (auto* dlg = platform_.Modeless("DLG_ABORT"); dlg && dlg->IsDialogVisible())
                     dlg->Click(gui::kIdCancel);
             };
             int cls = SendFile(session_, Ctrl(), "STOR up.bin", Local("up.bin").c_str(), 'I');
             platform_.on_pump = nullptr;
             return cls;
         }},
        {"download into a full disk",
         [this] {
             return transfer_test::WithFullDiskAfter(1000, [this] {
                 return ReceiveFile(session_, Ctrl(), "RETR big.bin", Local("big.bin").c_str(), 'I');
             });
         }},
    };
    for (bool passive : {true, false}) {
        session_.profile.passive = passive;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(passive ? "passive, " : "active, ") + c.name);
            EXPECT_NE(c.transfer(), 2);
            EXPECT_EQ(PrintDir(session_, Ctrl()), 2);
            EXPECT_EQ(session_.state.last_code, 257);
            ASSERT_EQ(SendFile(session_, Ctrl(), "STOR small.bin", Local("small.bin").c_str(), 'A'), 2);
            EXPECT_EQ(server_->ReadFile("small.bin"), "after the abort");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, RealServerTransfer,
                         ::testing::Values(RealServerKind::Pyftpdlib, RealServerKind::Vsftpd),
                         [](const auto& info) { return std::string(fixtures::RealServerName(info.param)); });

}  // namespace
