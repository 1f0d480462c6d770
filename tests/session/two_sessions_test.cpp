// Two sessions logged in at once, to two real servers, each moving files on
// its own thread: what one connection keeps (its replies, its time-out, its
// buffers, its failure reason) must never be the other's.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <latch>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/program_options.h"
#include "fixtures/real_ftp_server.h"
#include "platform/net/blocking_wait.h"
#include "session/control_connection.h"
#include "session/failure_reason.h"
#include "session/login.h"
#include "session/session.h"
#include "session/transfer_drivers.h"

namespace {

namespace fs = std::filesystem;
using fixtures::RealFtpServer;
using fixtures::RealServerKind;

std::string Bytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
}

void Write(const fs::path& path, const std::string& data) { std::ofstream(path, std::ios::binary) << data; }

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One server, its session and the files it moves: several of them and big
// enough (a few MiB) that the two threads' transfers overlap.
struct Side {
    std::unique_ptr<RealFtpServer> server;
    Session session;
    fs::path local;
    std::vector<std::string> uploads;    // made here, for UploadName(i)
    std::vector<std::string> downloads;  // put on the server, for DownloadName(i)
    // What the thread saw, checked on the test's thread.
    int login_socket = -1;
    std::vector<int> upload_classes;
    std::vector<int> download_classes;
    std::string failure;
};

std::string UploadName(int i) { return "up" + std::to_string(i) + ".bin"; }
std::string DownloadName(int i) { return "down" + std::to_string(i) + ".bin"; }

constexpr int kFiles = 3;

void Prepare(Side& side, RealServerKind kind, const fs::path& base, unsigned seed) {
    side.server = fixtures::StartRealFtpServer(kind);
    side.local = base / side.server->name();
    fs::create_directories(side.local);
    SessionProfile& p = side.session.profile;
    std::snprintf(p.host, sizeof p.host, "%s", side.server->host());
    p.port = side.server->port();
    std::snprintf(p.user, sizeof p.user, "%s", side.server->user().c_str());
    std::snprintf(p.password, sizeof p.password, "%s", side.server->password().c_str());
    p.passive = true;
    p.timeout = 30;
    for (int i = 0; i < kFiles; ++i) {
        side.uploads.push_back(Bytes((3u << 20) + static_cast<unsigned>(i) * 1000, seed + i));
        Write(side.local / UploadName(i), side.uploads.back());
        side.downloads.push_back(Bytes((2u << 20) + static_cast<unsigned>(i) * 777, seed + 100 + i));
        side.server->PutFile(DownloadName(i), side.downloads.back());
    }
}

// Logs in, waits until the other side is logged in too, then sends and
// fetches its files one after another, and quits.
void MoveFiles(Side& side, std::latch& both_logged_in) {
    net::SetBlockingHook(BlockingHook);
    Session& s = side.session;
    side.login_socket = Login(s, s.profile);
    s.state.ctrl_skt = side.login_socket;
    both_logged_in.arrive_and_wait();
    if (side.login_socket != -1) {
        for (int i = 0; i < kFiles; ++i) {
            const std::string up = UploadName(i);
            side.upload_classes.push_back(
                SendFile(s, s.state.ctrl_skt, ("STOR " + up).c_str(), (side.local / up).c_str(), 'I'));
            const std::string down = DownloadName(i);
            side.download_classes.push_back(
                ReceiveFile(s, s.state.ctrl_skt, ("RETR " + down).c_str(), (side.local / down).c_str(), 'I'));
        }
        SendCommand(s, s.state.ctrl_skt, "QUIT");
        s.state.ctrl_skt = CloseSocket(s, s.state.ctrl_skt);
    }
    side.failure = FailureReason(s);
    net::SetBlockingHook(nullptr);
}

TEST(TwoSessions, MoveFilesOnTwoServersAtOnceFromTwoThreads) {
    g_options = ProgramOptions{};
    g_options.timeout_tick_ms = 5000;
    char tmpl[] = "/tmp/tw_two_sessions_XXXXXX";
    const fs::path base = mkdtemp(tmpl);

    Side sides[2];
    Prepare(sides[0], RealServerKind::Pyftpdlib, base, 1000);
    Prepare(sides[1], RealServerKind::Vsftpd, base, 2000);

    std::latch both_logged_in(2);
    std::thread first(MoveFiles, std::ref(sides[0]), std::ref(both_logged_in));
    std::thread second(MoveFiles, std::ref(sides[1]), std::ref(both_logged_in));
    first.join();
    second.join();

    for (Side& side : sides) {
        SCOPED_TRACE(side.server->name());
        ASSERT_NE(side.login_socket, -1);
        EXPECT_EQ(side.failure, "");
        EXPECT_EQ(side.upload_classes, std::vector<int>(kFiles, 2));
        EXPECT_EQ(side.download_classes, std::vector<int>(kFiles, 2));
        for (int i = 0; i < kFiles; ++i) {
            EXPECT_TRUE(side.server->ReadFile(UploadName(i)) == side.uploads[i]) << UploadName(i);
            EXPECT_TRUE(Read(side.local / DownloadName(i)) == side.downloads[i]) << DownloadName(i);
        }
        EXPECT_EQ(side.session.state.ctrl_skt, -1);
    }
    fs::remove_all(base);
}

}  // namespace
