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

}  // namespace
