/*
 * Gives each test its own copy of the process-wide state that the window code works on: current
 * directory, options, layout, platform pointer, message history and worker flag. SetUp makes a
 * scratch directory current and points the settings at it before the window is created. TearDown
 * closes sockets and the log window while the platform is still installed, and deletes the
 * directory last.
 */
#pragma once
// The main window on the memory platform, in a scratch folder with its own
// settings file, and a fresh session.

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "app/startup.h"
#include "common/message_log.h"
#include "common/program_options.h"
#include "common/startup_directory.h"
#include "common/worker_busy.h"
#include "fixtures/config_home.h"
#include "platform/gui/memory/memory_platform.h"
#include "session/session.h"
#include "session/session_temp_files.h"
#include "ui/connect_command.h"
#include "ui/layout.h"
#include "ui/log_window.h"
#include "ui/main_window.h"
#include "ui/message_area.h"
#include "ui/window_session.h"

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        char cwd[PATH_MAX];
        old_cwd_ = getcwd(cwd, sizeof cwd);
        char tmpl[] = "/tmp/tw_main_XXXXXX";
        dir_ = mkdtemp(tmpl);
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        config_home_.PointAt(dir_ + "/xdg");
        g_options = ProgramOptions{};
        g_options.ini_path = dir_ + "/TARNWICK.INI";
        g_options.timeout_tick_ms = 50;
        SetWorkerBusy(false);
        ClearMessageHistory();
        g_layout = MainLayout{};
        g_startup_directory = dir_;
        gui::SetPlatform(&platform_);
        platform_.CreateMainWindow(WndProc, "Tarnwick", gui::Rect{10, 10, 500, 440});
        win().Resize(640, 480);
    }

    void TearDown() override {
        // The window is never closed: its temporary files go here.
        RemoveSessionTempFiles(session_);
        // A test may leave busy at 1; it is cleared before the sockets are closed.
        session_.state.busy = 0;
        CloseSessionSockets();
        CloseLogWindow();
        SetLogWindowFactory(nullptr);
        AttachMessageArea(nullptr);
        gui::SetPlatform(nullptr);
        SetWorkerBusy(false);
        // The process leaves the scratch directory before it is deleted. ADD_FAILURE records the
        // problem without returning, so the removal still runs.
        if (chdir(old_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_cwd_;
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    // Usable only once SetUp has created the window.
    gui::memory::MemoryWindow& win() { return *platform_.Main(); }

    // How many lines of the history contain text.
    static int HistoryLinesWith(const std::string& text) {
        int n = 0;
        // Adds one per matching line, however often the text occurs in it.
        for (int i = 0; i < MessageCount(); ++i) n += MessageLine(i).find(text) != std::string::npos;
        return n;
    }

    // The configuration folder, where the transfer log goes.
    std::string ConfigDir() const { return dir_ + "/xdg/tarnwick"; }

    gui::memory::MemoryPlatform platform_;
    std::string dir_;
    Session session_;

private:
    // Refers to session_ and is declared after it, so it is destroyed first.
    const WindowSessionScope window_session_{session_};
    std::string old_cwd_;
    fixtures::ConfigHome config_home_;
};
