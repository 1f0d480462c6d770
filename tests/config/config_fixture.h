/*
 * Gives each configuration test its own surroundings and puts the process back afterwards. SetUp
 * redirects process-wide state (current directory, environment, g_options, platform and seams) to
 * the fixture's members, and TearDown undoes it while those members still exist. Derived fixtures
 * call this SetUp first and then set their own paths below dir_.
 */
#pragma once
// A scratch folder made the current directory, a configuration directory
// inside it, fresh settings and the memory platform for message boxes.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "common/program_options.h"
#include "platform/gui/codes.h"
#include "platform/gui/memory/memory_platform.h"
#include "session/session.h"
#include "ui/main_window_seam.h"
#include "ui/window_session.h"

class ConfigTest : public testing::Test {
protected:
    void SetUp() override {
        char cwd[PATH_MAX];
        old_cwd_ = getcwd(cwd, sizeof cwd);
        if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) old_xdg_ = xdg;
        // mkdtemp writes the final name into this array, so it must be writable.
        char tmpl[] = "/tmp/tw_cfg_XXXXXX";
        dir_ = mkdtemp(tmpl);
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        setenv("XDG_CONFIG_HOME", (dir_ + "/xdg").c_str(), 1);
        config_ini_ = dir_ + "/xdg/tarnwick/TARNWICK.INI";
        g_options = ProgramOptions{};
        gui::SetPlatform(&platform_);
        InstallReports(&window_seam_);
        InstallQuestions(&window_seam_);
    }
    void TearDown() override {
        InstallReports(nullptr);
        InstallQuestions(nullptr);
        gui::SetPlatform(nullptr);
        // The scratch folder is left before it is deleted, so later tests do not start in a
        // missing directory.
        if (chdir(old_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_cwd_;
        old_xdg_.empty() ? unsetenv("XDG_CONFIG_HOME") : setenv("XDG_CONFIG_HOME", old_xdg_.c_str(), 1);
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    // Replaces the whole file; a relative name lands in the scratch folder. Binary mode keeps CR
    // LF as given.
    void Put(const std::string& name, const std::string& text) {
        std::ofstream(name, std::ios::binary) << text;
    }
    // A missing file reads as an empty string.
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    gui::memory::MemoryPlatform platform_;
    MainWindowSeam window_seam_;
    std::string dir_, config_ini_;
    Session session_;

private:
    // Declared after session_, so it is built after the session it refers to and destroyed before
    // it.
    const WindowSessionScope window_session_{session_};
    std::string old_cwd_, old_xdg_;
};
