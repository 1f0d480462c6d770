#include <csignal>
#include <sys/resource.h>

#include "fixtures/scripted_ftp_server.h"
#include "session/transfer_drivers.h"
#include "transfer_session_test.h"

namespace {

using fixtures::Expect;
using fixtures::Send;
using transfer_test::ReadText;
using transfer_test::WasLogged;

class LoopTest : public transfer_test::TransferTest {};

// Between two blocks the loop lets the user act; a command started there
// (a menu's PWD, say) must be refused, since the connection it would wait
// for is held by this very loop on this very thread.
TEST_F(LoopTest, ACommandStartedBetweenBlocksIsRefused)
{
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
        if (net::IsBlocking() || pumped_between_blocks)
            return;
        pumped_between_blocks = true;
        inside_hook = InsideBlockingHook();
        if (inside_hook)
            cls = SendCommand(g_session.ctrl_skt, "PWD");
    };
    EXPECT_EQ(ReceiveFile(g_session.ctrl_skt, "RETR f", Local("f").c_str(), 'I'), 2);
    ASSERT_TRUE(pumped_between_blocks);
    EXPECT_TRUE(inside_hook);
    EXPECT_EQ(cls, 0);
    EXPECT_TRUE(WasLogged("[x] cmd in progress, refused"));
    EXPECT_EQ(ReadText(Local("f")), std::string(20000, 'z'));
    EXPECT_TRUE(server.Completed());
}

// A server that had sent everything before our ABOR reached it confirms
// the transfer; the file we could not write is still a failure.
TEST_F(LoopTest, AFailedWriteIsAFailureEvenWhenTheServerConfirms)
{
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("RETR big", "150 Opening").SendData(std::string(200000, 'x')).Complete("226 Transfer complete"),
        Expect("ABOR", "225 No transfer to ABOR"),
    });
    g_live_profile.passive = true;
    transfer_test::WriteText(Local("big"), "old");
    Connect(server.host(), server.port());

    // A disk that is full after 1000 bytes.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    int cls = ReceiveFile(g_session.ctrl_skt, "RETR big", Local("big").c_str(), 'I');
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_EQ(cls, 0);
    EXPECT_EQ(g_session.last_code, 226);
    EXPECT_EQ(ReadReply(g_session.ctrl_skt), 2);   // the reply to ABOR
    EXPECT_EQ(platform_.MessageBoxes().size(), 1u);
    EXPECT_EQ(ReadText(Local("big")), "old");
    EXPECT_EQ(FileCount(), 1);
    EXPECT_TRUE(server.Completed());
}

}  // namespace
