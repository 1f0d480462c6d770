// What a download does to what is already at its destination.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

#include "fixtures/scripted_ftp_server.h"
#include "platform/fs/run_temp_folder.h"
#include "platform/net/blocking_wait.h"
#include "session/transfer_drivers.h"
#include "transfer_session_test.h"

namespace {

namespace fs = std::filesystem;
using fixtures::Expect;
using fixtures::Send;
using transfer_test::ReadText;
using transfer_test::WriteText;

const std::string kData = "new data";

// Holds the result of one stat call. By default lstat is used, so a symbolic link or a device node
// is seen as itself; follow looks through links instead. When the call fails, exists is false and
// st stays zeroed.
struct StatOf {
    struct stat st {};
    bool exists = false;
    explicit StatOf(const fs::path& p, bool follow = false) {
        exists = (follow ? stat(p.c_str(), &st) : lstat(p.c_str(), &st)) == 0;
    }
};

// One kind of destination. make prepares it and returns the path, ReceiveFile must return result,
// and check then looks at what is left in the folder.
struct Case {
    const char* name;
    bool needs_root;
    bool needs_non_root;
    // Makes the destination in dir; returns the path to download to.
    std::function<fs::path(const fs::path& dir)> make;
    // What ReceiveFile returns: 2 where the data must have arrived, 0 for the device that takes no
    // data.
    int result;
    std::function<void(const fs::path& dir)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DestinationTest : public transfer_test::TransferTest, public testing::WithParamInterface<Case> {};

// Every case runs against the same server script, so only the destination varies. The skips come
// before make, because chown to another owner and mknod fail without root.
TEST_P(DestinationTest, KeepsWhatIsThere) {
    const Case& c = GetParam();
    if (c.needs_root && geteuid() != 0) GTEST_SKIP() << "needs root";
    if (c.needs_non_root && geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
    const fs::path target = c.make(dir_);
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("RETR f", "150 Opening").SendData(kData).ClientMayBreakOff(),
    });
    session_.profile.passive = true;
    Connect(server.host(), server.port());
    EXPECT_EQ(ReceiveFile(session_, session_.state.ctrl_skt, "RETR f", target.c_str(), 'I'), c.result);
    c.check(dir_);
    // No temporary file stays behind.
    for (auto& e : fs::recursive_directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find(".tarnwick-"), std::string::npos) << e.path();
    chmod(dir_.c_str(), 0700);
    // The run's temporary folder (copy-back downloads) goes with the window.
    ::fs::RemoveRunTempFolder();
}

// The mode is set with chmod after the write, so the umask has no say in it: 0640 is exactly 0640.
fs::path Old(const fs::path& dir, const char* name, mode_t mode = 0644) {
    WriteText(dir / name, "old");
    chmod((dir / name).c_str(), mode);
    return dir / name;
}

const Case kCases[] = {
    {"SymbolicLink", false, false,
     [](const fs::path& d) {
         Old(d, "real");
         // The target is relative, so it resolves within the link's own folder.
         fs::create_symlink("real", d / "link");
         return d / "link";
     },
     2,
     [](const fs::path& d) {
         // A download that renamed a new file over the link would fail here, and "real" would
         // still hold "old".
         EXPECT_TRUE(fs::is_symlink(d / "link"));
         EXPECT_EQ(ReadText(d / "real"), kData);
     }},
    {"DanglingLink", false, false,
     [](const fs::path& d) {
         // "made" does not exist yet, so the download has to create it by writing through the
         // link.
         fs::create_symlink("made", d / "link");
         return d / "link";
     },
     2,
     [](const fs::path& d) {
         EXPECT_TRUE(fs::is_symlink(d / "link"));
         EXPECT_EQ(ReadText(d / "made"), kData);
     }},
    {"HardLinks", false, false,
     [](const fs::path& d) {
         Old(d, "one");
         fs::create_hard_link(d / "one", d / "two");
         return d / "one";
     },
     2,
     [](const fs::path& d) {
         // The download went to "one" but is read through "two": the new data show there only if
         // the shared inode itself was rewritten, not replaced.
         EXPECT_EQ(ReadText(d / "two"), kData);
         EXPECT_TRUE(fs::equivalent(d / "one", d / "two"));
     }},
    {"HardLinksToALongerFile", false, false,
     [](const fs::path& d) {
         // 3 * 8 + 100 = 124 bytes, against 8 bytes of new data. If the file were rewritten in
         // place without being cut, 116 old bytes would remain after them.
         WriteText(d / "one", std::string(3 * kData.size() + 100, 'o'));
         fs::create_hard_link(d / "one", d / "two");
         return d / "one";
     },
     2, [](const fs::path& d) { EXPECT_EQ(ReadText(d / "two"), kData); }},
    {"PermissionBits", false, false, [](const fs::path& d) { return Old(d, "f", 0640); }, 2,
     [](const fs::path& d) {
         EXPECT_EQ(ReadText(d / "f"), kData);
         // The mask drops the file type and keeps the twelve permission bits. 0640 differs from
         // the 0644 a new file gets under the common umask, so a replaced file would be noticed.
         EXPECT_EQ(StatOf(d / "f").st.st_mode & 07777, 0640u);
     }},
    {"OwnerKeptForRoot", true, false,
     [](const fs::path& d) {
         fs::path p = Old(d, "f");
         // chown takes bare numbers, so no such user or group need exist on the machine.
         EXPECT_EQ(chown(p.c_str(), 4242, 4343), 0);
         return p;
     },
     2,
     [](const fs::path& d) {
         EXPECT_EQ(ReadText(d / "f"), kData);
         EXPECT_EQ(StatOf(d / "f").st.st_uid, 4242u);
         EXPECT_EQ(StatOf(d / "f").st.st_gid, 4343u);
     }},
    {"WritableFileInAReadOnlyFolder", false, true,
     [](const fs::path& d) {
         fs::create_directory(d / "ro");
         // The file has to be made before the folder loses its write permission. Afterwards "f"
         // itself can be written, but no entry can be created beside it or renamed over it.
         fs::path p = Old(d / "ro", "f", 0644);
         chmod((d / "ro").c_str(), 0555);
         return p;
     },
     2,
     [](const fs::path& d) {
         // Write permission comes back first, so that the folder's contents can be removed
         // afterwards.
         chmod((d / "ro").c_str(), 0755);
         EXPECT_EQ(ReadText(d / "ro" / "f"), kData);
     }},
    {"DeviceWrittenDirectly", true, false,
     [](const fs::path& d) {
         // On Linux, character device 1,3 is the null device. It swallows the data, so the check
         // can only show that the node was not replaced by a regular file.
         EXPECT_EQ(mknod((d / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
         return d / "null";
     },
     2, [](const fs::path& d) { EXPECT_TRUE(S_ISCHR(StatOf(d / "null").st.st_mode)); }},
    {"FullDeviceFails", true, false,
     [](const fs::path& d) {
         // On Linux, character device 1,7 fails each write with "no space left", so the transfer
         // must report 0 and still leave the node in place.
         EXPECT_EQ(mknod((d / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
         return d / "full";
     },
     0, [](const fs::path& d) { EXPECT_TRUE(S_ISCHR(StatOf(d / "full").st.st_mode)); }},
};

// The case names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, DestinationTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// A FIFO gets the data as they come, and nothing waits on it before the
// transfer starts.
class FifoDestinationTest : public transfer_test::TransferTest {};

TEST_F(FifoDestinationTest, IsWrittenDirectly) {
    const fs::path fifo = dir_ / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("RETR f", "150 Opening").SendData(kData),
    });
    std::string got;
    // The reader comes only once the command went out: a writability check
    // that opened the FIFO before would wait for it forever.
    std::thread reader([&] {
        if (server.WaitForCommands(3, std::chrono::milliseconds{3000})) got = ReadText(fifo);
    });
    session_.profile.passive = true;
    Connect(server.host(), server.port());
    const int result = ReceiveFile(session_, session_.state.ctrl_skt, "RETR f", fifo.c_str(), 'I');
    // got is written by the reader thread, so it may be read only after the join.
    reader.join();
    EXPECT_EQ(result, 2);
    EXPECT_EQ(got, kData);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// With no reader the wait for one ends as a socket's wait does: at the
// time-out, or at Cancel.
TEST_F(FifoDestinationTest, WaitsForNoReaderBeyondTheTimeOutOrCancel) {
    const struct {
        const char* name;
        bool cancel;
    } cases[] = {{"time-out", false}, {"cancel", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a FIFO of its own name, since mkfifo fails on a path that exists.
        const fs::path fifo = dir_ / c.name;
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        fixtures::ScriptedFtpServer server({
            Send("220 ready"),
            Expect("TYPE I", "200 ok"),
            Expect("PASV").Pasv(),
            Expect("RETR f", "150 Opening").SendData(kData).ClientMayBreakOff(),
        });
        // Far beyond the time-out of the first case, so that only the
        // cancel can end the second.
        session_.profile.timeout = c.cancel ? 3000 : 10;
        // lock guards done, which both helper threads watch. All three outlive the threads, which
        // are joined before the loop body ends.
        std::mutex lock;
        std::condition_variable changed;
        bool done = false;
        // Should the wait never end, a late reader ends it, so that the
        // test fails instead of hanging.
        std::thread rescue([&] {
            std::unique_lock held(lock);
            if (!changed.wait_for(held, std::chrono::seconds{10}, [&] { return done; })) ReadText(fifo);
        });
        std::thread canceller([&] {
            if (!c.cancel) return;
            server.WaitForCommands(3, std::chrono::milliseconds{3000});
            std::unique_lock held(lock);
            // The cancel is repeated every 10 ms because a single one could come before the
            // transfer has begun to wait for a reader. The wait_for below releases the lock, which
            // lets the main thread set done and end the loop.
            while (!done) {
                session_.state.aborted = true;
                net::CancelBlockingCall();
                changed.wait_for(held, std::chrono::milliseconds{10});
            }
        });
        session_.profile.passive = true;
        Connect(server.host(), server.port());
        const int result = ReceiveFile(session_, session_.state.ctrl_skt, "RETR f", fifo.c_str(), 'I');
        {
            // Setting done under the lock keeps a helper from missing the change between testing
            // it and going to sleep.
            std::lock_guard held(lock);
            done = true;
        }
        changed.notify_all();
        rescue.join();
        canceller.join();
        EXPECT_NE(result, 2);
        // The timer's line tells the two endings apart: it must appear for the time-out and must
        // be absent after a cancel.
        EXPECT_EQ(transfer_test::WasLogged("Timer cancelled blocking call"), !c.cancel);
        EXPECT_TRUE(fs::is_fifo(fifo));
        // The next case connects the same session again, to a new server.
        Disconnect();
    }
}

}  // namespace
