#pragma once
// Login tests: a scratch settings file, the memory platform answering the
// prompts, a fresh session and a live profile aimed at a test server.

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/ini_file.h"
#include "common/message_log.h"
#include "common/program_options.h"
#include "common/stored_password.h"
#include "config/session_profiles.h"
#include "fixtures/logged_lines.h"
#include "platform/gui/memory/memory_platform.h"
#include "platform/net/blocking_wait.h"
#include "session/control_connection.h"
#include "session/login.h"
#include "session/session.h"
#include "ui/main_window_seam.h"
#include "ui/prompts.h"
#include "ui/window_session.h"

class LoginTest : public testing::Test {
protected:
    struct PromptSeen {
        std::string text;
        int help_topic;
    };

    void SetUp() override {
        char cwd[PATH_MAX];
        old_cwd_ = getcwd(cwd, sizeof cwd);
        char tmpl[] = "/tmp/tw_login_XXXXXX";
        dir_ = mkdtemp(tmpl);
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        net::SetBlockingHook(BlockingHook);
        Reset();
    }
    // A fresh start for the next case of a table, on a new session.
    void Reset() {
        if (session_) sock_ = CloseSocket(*session_, sock_);
        session_ = std::make_unique<Session>();
        // The prompts and the caption go through the window's seam.
        SetWindowSession(session_.get());
        std::remove((dir_ + "/TARNWICK.INI").c_str());
        g_options = ProgramOptions{};
        g_options.timeout_tick_ms = 100;
        g_options.ini_path = dir_ + "/TARNWICK.INI";
        g_firewall = FirewallTexts{};
        session_->state.type_in_use = 'I';
        platform_ = std::make_unique<gui::memory::MemoryPlatform>();
        gui::SetPlatform(platform_.get());
        InstallReports(&window_seam_);
        InstallQuestions(&window_seam_);
        prompts_.clear();
        SetDebugMessages(true);
        ClearMessageHistory();
    }
    void TearDown() override {
        sock_ = CloseSocket(*session_, sock_);
        net::SetBlockingHook(nullptr);
        InstallReports(nullptr);
        InstallQuestions(nullptr);
        SetWindowSession(nullptr);
        gui::SetPlatform(nullptr);
        if (chdir(old_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_cwd_;
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    void Aim(const char* host, int port, const char* user, const char* password) {
        std::snprintf(session_->profile.host, sizeof session_->profile.host, "%s", host);
        session_->profile.port = port;
        std::snprintf(session_->profile.user, sizeof session_->profile.user, "%s", user);
        std::snprintf(session_->profile.password, sizeof session_->profile.password, "%s", password);
    }

    // The FIREWALL section as the advanced dialog writes it; an empty
    // password is not stored.
    void WriteFirewall(int type, int port, const char* user, const char* password) {
        IniWriteString(kFirewallSection, "HOST", "127.0.0.1");
        IniWriteString(kFirewallSection, "UID", user);
        if (password[0])
            IniWriteString(kFirewallSection, "PWD", EncodeStoredPassword(user, password).c_str());
        IniWriteString(kFirewallSection, "PORT", std::to_string(port).c_str());
        IniWriteString(kFirewallSection, "FIRETYPE", std::to_string(type).c_str());
        session_->profile.use_firewall = true;
    }

    // The next prompt of that dialog gets answer and Ok; its text and help
    // topic are recorded.
    void Answer(const std::string& dialog, const std::string& answer) {
        platform_->ScriptDialog(dialog, [this, answer](gui::memory::MemoryDialog& d) {
            prompts_.push_back({g_prompt_text, g_prompt_help_topic});
            d.Type(3020, answer);
            d.Click(1);
        });
    }

    int Run() {
        sock_ = Login(*session_, session_->profile);
        return sock_;
    }

    static bool Logged(const std::string& text) { return fixtures::WasLogged(text); }
    static bool AnyLogLineContains(const std::string& text) { return fixtures::LogContains(text); }

    std::unique_ptr<Session> session_;
    std::unique_ptr<gui::memory::MemoryPlatform> platform_;
    MainWindowSeam window_seam_;
    std::vector<PromptSeen> prompts_;
    int sock_ = -1;
    std::string dir_;

private:
    std::string old_cwd_;
};
