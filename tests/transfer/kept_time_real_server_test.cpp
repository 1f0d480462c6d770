// Against pyftpdlib, which offers SIZE, MDTM and MFMT: a received file
// gets the server file's time, whether the folder was listed by LIST (the
// time then comes from MDTM), by MLSD (from its modify fact) or not at all
// (the size for the status dialog then comes from SIZE), and a sent file's
// time arrives on the server.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "fixtures/real_ftp_server.h"
#include "session/login.h"
#include "session/remote_commands.h"
#include "session/transfer_drivers.h"
#include "session/transfer_session_test.h"
#include "transfer/transfer_driver.h"

namespace {

// Neither time can be the moment the test runs, and the two differ, so a file that merely keeps
// its creation time or takes the other file's time fails the check.
constexpr time_t kServerTime = 1704164645;  // 2024-01-02 03:04:05 UTC
constexpr time_t kLocalTime = 1583298367;   // 2020-03-04 05:06:07 UTC

// Element 0 is the access time and element 1 the modification time; both get whole seconds with
// zero nanoseconds. A failed ASSERT leaves only this helper, so the calling test runs on with the
// failure recorded.
void SetModified(const std::string& path, time_t seconds) {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// EXPECT is used because ASSERT cannot return from a function with a result. The zeroed struct
// makes a failed stat yield 0, which equals neither constant.
time_t ModifiedAt(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mtime;
}

struct ListingCase {
    const char* name;
    const char* command;  // nullptr: the folder is not listed
    bool mdtm_sent;
    bool size_sent;
};

class KeptTimeRealServerTest : public transfer_test::TransferTest,
                               public testing::WithParamInterface<ListingCase> {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        server_ = std::make_unique<fixtures::PyftpdServer>();
        session_.profile.timeout = 30;
        session_.profile.passive = true;
        g_options.timeout_tick_ms = 5000;
        std::snprintf(session_.profile.host, sizeof session_.profile.host, "%s", server_->host());
        session_.profile.port = server_->port();
        std::snprintf(session_.profile.user, sizeof session_.profile.user, "%s", server_->user().c_str());
        std::snprintf(session_.profile.password, sizeof session_.profile.password, "%s",
                      server_->password().c_str());
        char cwd[4096];
        old_dir_ = getcwd(cwd, sizeof cwd);
        // The old directory is recorded before the change, as TearDown returns to it. Received
        // files are then looked up through Local().
        ASSERT_EQ(chdir(dir_.c_str()), 0);
    }
    void TearDown() override {
        // The working directory belongs to the whole process, so it is put back before the base
        // class tears down and before another test starts.
        if (chdir(old_dir_.c_str()) != 0) ADD_FAILURE();
        TransferTest::TearDown();
        server_.reset();
    }
    std::unique_ptr<fixtures::RealFtpServer> server_;
    std::string old_dir_;
};

TEST_P(KeptTimeRealServerTest, BothSidesKeepTheFileTime) {
    const ListingCase& c = GetParam();
    server_->MakeDir("timed");
    server_->PutFile("timed/old.bin", std::string(1000, 'o'));
    // The time is set on disk through the server's root, not by a command, so what the server
    // reports comes from its own file system.
    SetModified((server_->root() / "timed/old.bin").string(), kServerTime);
    transfer_test::WriteText(Local("mine.bin"), "mine");
    SetModified(Local("mine.bin"), kLocalTime);

    session_.state.ctrl_skt = Login(session_, session_.profile);
    ASSERT_GE(session_.state.ctrl_skt, 0) << testing::PrintToString(fixtures::LoggedLines());
    // Without all three features a missing MDTM or MFMT would say nothing about the listing, so
    // the test stops here.
    ASSERT_TRUE(session_.features.mdtm && session_.features.mfmt && session_.features.mlst);
    const int ctrl = session_.state.ctrl_skt;
    ASSERT_EQ(ChangeDir(session_, ctrl, "/timed"), 2);
    if (c.command) {
        ASSERT_EQ(ReceiveListing(session_, ctrl, c.command), 2);
    }
    // Login and listing lines are dropped, so the log checks below see just the commands of the
    // two transfers.
    ClearMessageHistory();

    int64_t expected = 0;
    // The largest size seen while messages are pumped is kept, so a 0 before or after the real
    // value does not hide it. The lambda holds a local by reference and is therefore removed right
    // after the transfer.
    platform_.on_pump = [&] { expected = std::max<int64_t>(expected, session_.state.expected_size); };
    EXPECT_EQ(ReceiveOneFile(session_, TransferOptionsNow(), "old.bin", NameFrom::Server, 1, 1), 2);
    platform_.on_pump = nullptr;
    EXPECT_EQ(expected, 1000);
    // Both listings already give the 1000 bytes, so SIZE is expected just for the folder that was
    // not listed.
    EXPECT_EQ(transfer_test::LogContains("SIZE old.bin"), c.size_sent);
    EXPECT_EQ(ModifiedAt(Local("old.bin")), kServerTime);
    EXPECT_EQ(transfer_test::LogContains("MDTM old.bin"), c.mdtm_sent);

    EXPECT_EQ(SendOneFile(session_, TransferOptionsNow(), "mine.bin", 1, 1), 2);
    // MFMT carries the time in UTC: 1583298367 becomes 20200304050607, whatever the local time
    // zone.
    EXPECT_TRUE(transfer_test::LogContains("MFMT 20200304050607 mine.bin"));
    EXPECT_EQ(server_->ReadFile("timed/mine.bin"), "mine");
    EXPECT_EQ(ModifiedAt((server_->root() / "timed/mine.bin").string()), kLocalTime);
}

INSTANTIATE_TEST_SUITE_P(Listings, KeptTimeRealServerTest,
                         testing::Values(ListingCase{"listed_by_list", "LIST", true, false},
                                         ListingCase{"listed_by_mlsd", "MLSD", false, false},
                                         ListingCase{"not_listed", nullptr, true, true}),
                         [](const testing::TestParamInfo<ListingCase>& info) { return info.param.name; });

}  // namespace
