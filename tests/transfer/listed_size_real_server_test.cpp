// A real server's listing gives the status dialog the size of the file
// being received, whether or not the server announces it in its reply.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "fixtures/real_ftp_server.h"
#include "platform/gui/memory/memory_dialog.h"
#include "session/remote_commands.h"
#include "session/transfer_drivers.h"
#include "session/transfer_session_test.h"
#include "transfer/transfer_driver.h"
#include "ui/status_dialog.h"

namespace {

using fixtures::RealServerKind;

class ListedSizeRealServerTest : public transfer_test::TransferTest,
                                 public testing::WithParamInterface<RealServerKind> {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        // The server kind is the test parameter, so the same steps run against each server named
        // at the end.
        server_ = fixtures::StartRealFtpServer(GetParam());
        session_.profile.timeout = 30;
        session_.profile.passive = true;
        g_options.timeout_tick_ms = 5000;
        Connect(server_->host(), server_->port());
        // SendCommand's result is compared with the first digit of an FTP reply: 3 asks for the
        // password, 2 means logged in.
        ASSERT_EQ(SendCommand(session_, session_.state.ctrl_skt, "USER %s", server_->user().c_str()), 3);
        ASSERT_EQ(SendCommand(session_, session_.state.ctrl_skt, "PASS %s", server_->password().c_str()), 2);
        char cwd[4096];
        old_dir_ = getcwd(cwd, sizeof cwd);
        ASSERT_EQ(chdir(dir_.c_str()), 0);
    }
    void TearDown() override {
        // The directory is restored before the base class tears down, so the process is not left
        // in the test's folder.
        if (chdir(old_dir_.c_str()) != 0) ADD_FAILURE();
        TransferTest::TearDown();
        server_.reset();
    }
    std::unique_ptr<fixtures::RealFtpServer> server_;
    std::string old_dir_;
};

TEST_P(ListedSizeRealServerTest, TheStatusDialogHasTheSizeForItsBar) {
    // 3 << 20 is 3145728 bytes. The listing, the session's expected size and the received file
    // must all agree on it.
    constexpr int64_t kSize = 3 << 20;
    server_->MakeDir("sized");
    server_->PutFile("sized/data.bin", std::string(kSize, 'd'));
    ASSERT_EQ(ChangeDir(session_, session_.state.ctrl_skt, "/sized"), 2);
    // Plain, as the remote list asks pyftpdlib, which takes options for a name.
    ASSERT_EQ(ReceiveListing(session_, session_.state.ctrl_skt, "LIST"), 2)
        << testing::PrintToString(fixtures::LoggedLines());

    int64_t expected = 0;
    bool bar = false;
    // The dialog is modeless and may not exist at every pump, so it is looked up each time and may
    // be null. Both results accumulate: the largest size is kept, and bar stays true once a paint
    // handler has been seen, even if the dialog has closed by the end.
    platform_.on_pump = [&] {
        expected = std::max<int64_t>(expected, session_.state.expected_size);
        if (gui::memory::MemoryDialog* dlg = platform_.Modeless("DLG_ABORT"))
            bar = bar || dlg->State(kIdStatusBar).paint != nullptr;
    };
    EXPECT_EQ(ReceiveOneFile(session_, TransferOptionsNow(), "data.bin", NameFrom::Server, 1, 1), 2);
    // The handler refers to locals of this test, so it is removed before they go out of scope.
    platform_.on_pump = nullptr;

    // The size must be exact, since a wrong total would give the bar a wrong proportion.
    EXPECT_EQ(expected, kSize);
    EXPECT_TRUE(bar);
    EXPECT_EQ(transfer_test::ReadText(Local("data.bin")).size(), static_cast<size_t>(kSize));
}

INSTANTIATE_TEST_SUITE_P(Servers, ListedSizeRealServerTest,
                         testing::Values(RealServerKind::Pyftpdlib, RealServerKind::Vsftpd),
                         [](const testing::TestParamInfo<RealServerKind>& info) {
                             // The server's name becomes part of the test name, so a failure shows
                             // which server it concerns.
                             return fixtures::RealServerName(info.param);
                         });

}  // namespace
