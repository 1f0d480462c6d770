#pragma once
// What the transfer tests share: a memory user interface whose event pump
// a test can act in (as a user pressing Cancel between two blocks), a clean
// session connected to a server, and a scratch folder.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>
#include <string>
#include <unistd.h>

#include "common/message_log.h"
#include "common/program_options.h"
#include "fixtures/config_home.h"
#include "fixtures/logged_lines.h"
#include "platform/gui/memory/memory_platform.h"
#include "platform/net/blocking_wait.h"
#include "session/control_connection.h"
#include "session/session.h"
#include "session/session_temp_files.h"
#include "ui/main_window_seam.h"
#include "ui/window_session.h"

namespace transfer_test {

class PumpingPlatform : public gui::memory::MemoryPlatform {
public:
    std::function<void()> on_pump;
    int pumps = 0;
    void PumpEvents() override {
        ++pumps;
        if (on_pump) on_pump();
    }
};

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Runs op on a disk that is full after the given number of bytes: writes
// beyond it fail (with SIGXFSZ ignored) until op returns.
inline int WithFullDiskAfter(rlim_t bytes, const std::function<int()>& op) {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
    int result = op();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);
    return result;
}

using fixtures::LogContains;
using fixtures::WasLogged;

// The cancel command of the main window: what the dispatch does with 9033.
inline bool CancelProc(gui::Window&, const gui::WindowEvent& e) {
    if (e.kind == gui::EventKind::Command && e.id == 9033) {
        WindowSession().state.aborted = true;
        net::CancelBlockingCall();
        return true;
    }
    return false;
}

class TransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui::SetPlatform(&platform_);
        InstallReports(&window_seam_);
        InstallQuestions(&window_seam_);
        platform_.CreateMainWindow(CancelProc, "Tarnwick", {0, 0, 800, 600});
        net::SetBlockingHook(BlockingHook);
        g_options = ProgramOptions{};
        // Two ticks of the reply time-out: long enough for a loaded machine to
        // stay in step with the scripted servers; the tests of the time-out
        // itself set shorter ones.
        g_options.timeout_tick_ms = 500;
        session_.profile.timeout = 10;
        SetDebugMessages(true);
        ClearMessageHistory();
        char pattern[] = "/tmp/tw-xfer-XXXXXX";
        dir_ = mkdtemp(pattern);
        config_home_.PointAt((dir_ / "xdg").string());
        session_.listing_file = (dir_ / "DIRlisting").string();
    }
    void TearDown() override {
        Disconnect();
        net::SetBlockingHook(nullptr);
        InstallReports(nullptr);
        InstallQuestions(nullptr);
        gui::SetPlatform(nullptr);
        std::filesystem::remove_all(dir_);
    }
    // Connects and reads the greeting, as a login leaves the session.
    void Connect(const char* host, int port) {
        session_.state.ctrl_skt = ConnectHost(session_, host, port, "tcp");
        ASSERT_GE(session_.state.ctrl_skt, 0);
        ASSERT_EQ(ReadReply(session_, session_.state.ctrl_skt), 2);
        session_.state.connected = true;
        session_.state.type_in_use = 'A';
        ClearMessageHistory();
    }
    void Disconnect() {
        session_.state.data_skt = CloseSocket(session_, session_.state.data_skt);
        session_.state.listen_skt = CloseSocket(session_, session_.state.listen_skt);
        session_.state.ctrl_skt = CloseSocket(session_, session_.state.ctrl_skt);
        session_.state.connected = false;
    }
    std::string Local(const std::string& name) const { return (dir_ / name).string(); }
    // Files in the scratch folder besides the given ones: leftovers.
    int FileCount() const {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(dir_)) {
            (void)e;
            ++n;
        }
        return n;
    }

    PumpingPlatform platform_;
    MainWindowSeam window_seam_;
    std::filesystem::path dir_;
    fixtures::ConfigHome config_home_;
    Session session_;
    // The main window's cancel acts on this session, as the window's does.
    const WindowSessionScope window_session_{session_};
};

}  // namespace transfer_test
