#pragma once
// One QApplication for the program (offscreen), and a fixture that makes a
// fresh Qt platform in a scratch folder for each test.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "common/program_options.h"
#include "platform/gui/accelerator_hook.h"
#include "platform/gui/qt/qt_platform.h"
#include "ui/fonts.h"
#include "session/session_temp_files.h"
#include "ui/layout.h"
#include "ui/log_window.h"
#include "ui/message_area.h"

// Another suite of this program may have made the application already.
inline void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_qt";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

class QtTest : public testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        char tmpl[] = "/tmp/tw_qt_XXXXXX";
        dir_ = mkdtemp(tmpl);
        char cwd[4096];
        old_ = getcwd(cwd, sizeof cwd);
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        g_options = ProgramOptions{};
        g_options.ini_path = dir_ + "/TARNWICK.INI";
        g_layout = MainLayout{};
        platform_ = std::make_unique<gui::qt::QtPlatform>();
        gui::SetPlatform(platform_.get());
        gui::SetColourProc(ControlColour);
    }
    void TearDown() override {
        // A main window made here is never closed: its temporary files go.
        RemoveSessionTempFiles();
        CloseLogWindow();
        SetLogWindowFactory(nullptr);
        AttachMessageArea(nullptr);
        gui::SetAcceleratorHook(nullptr);
        platform_.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gui::SetPlatform(nullptr);
        if (chdir(old_.c_str()) != 0) ADD_FAILURE();
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    std::unique_ptr<gui::qt::QtPlatform> platform_;
    std::string dir_, old_;
};
