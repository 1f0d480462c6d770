#pragma once
// One QApplication for the program (offscreen), and a fixture that makes a
// fresh Qt platform in a scratch folder for each test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "common/program_options.h"
#include "fixtures/config_home.h"
#include "platform/gui/accelerator_hook.h"
#include "platform/gui/qt/qt_platform.h"
#include "session/session.h"
#include "ui/fonts.h"
#include "session/session_temp_files.h"
#include "ui/layout.h"
#include "ui/log_window.h"
#include "ui/message_area.h"
#include "ui/window_session.h"

// Another suite of this program may have made the application already.
inline void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_qt";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// How long a test may leave a prompt unanswered: far longer than any test
// takes to answer one.
inline int PromptLimitMs() {
    const char* ms = std::getenv("TW_TEST_PROMPT_LIMIT_MS");
    return ms ? std::atoi(ms) : 30000;
}

// A modal prompt that nobody answers would keep its test waiting for ever:
// once the limit has passed it fails the test and is cancelled, which lets
// the program's code under it go on.
class AbandonedPromptWatch : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(object);
        if (event->type() != QEvent::Show || !dialog || !dialog->isModal()) return false;
        // The dialog may be shown again later: only this showing counts.
        const int shown = dialog->property("tw_shown").toInt() + 1;
        dialog->setProperty("tw_shown", shown);
        QPointer<QDialog> watched(dialog);
        QTimer::singleShot(PromptLimitMs(), this, [watched, shown] {
            if (!watched || !watched->isVisible() || watched->property("tw_shown").toInt() != shown) return;
            ADD_FAILURE() << "prompt \"" << watched->windowTitle().toStdString() << "\" left open; cancelled";
            watched->reject();
        });
        return false;
    }
};

// A failed ASSERT in a helper returns from the helper only, and the test
// would go on acting on what is not there. Thrown, it ends the test; not
// from inside an event loop, which an exception must not cross.
class EndTestAtFatalFailure : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (result.type() != testing::TestPartResult::kFatalFailure) return;
        if (!QCoreApplication::instance() || QThread::currentThread() != qApp->thread()) return;
        if (QThread::currentThread()->loopLevel() != 0) return;
        throw testing::AssertionException(result);
    }
};

inline void EndTestsAtFatalFailures() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    testing::UnitTest::GetInstance()->listeners().Append(new EndTestAtFatalFailure);
}

// Handles the UI thread's events until done() holds, or a minute has
// passed (far beyond what any wait here takes); whether done() holds.
inline bool ProcessEventsUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done() && std::chrono::steady_clock::now() < limit)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

class QtTest : public testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        EndTestsAtFatalFailures();
        qApp->installEventFilter(&prompt_watch_);
        char tmpl[] = "/tmp/tw_qt_XXXXXX";
        dir_ = mkdtemp(tmpl);
        char cwd[4096];
        old_ = getcwd(cwd, sizeof cwd);
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        config_home_.PointAt(dir_ + "/xdg");
        g_options = ProgramOptions{};
        g_options.ini_path = dir_ + "/TARNWICK.INI";
        g_layout = MainLayout{};
        platform_ = std::make_unique<gui::qt::QtPlatform>();
        gui::SetPlatform(platform_.get());
        gui::SetColourProc(ControlColour);
    }
    void TearDown() override {
        // A main window made here is never closed: its temporary files go.
        RemoveSessionTempFiles(session_);
        CloseLogWindow();
        SetLogWindowFactory(nullptr);
        AttachMessageArea(nullptr);
        gui::SetAcceleratorHook(nullptr);
        platform_.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gui::SetPlatform(nullptr);
        qApp->removeEventFilter(&prompt_watch_);
        if (chdir(old_.c_str()) != 0) ADD_FAILURE();
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    fixtures::ConfigHome config_home_;
    AbandonedPromptWatch prompt_watch_;
    std::unique_ptr<gui::qt::QtPlatform> platform_;
    std::string dir_, old_;
    Session session_;
    const WindowSessionScope window_session_{session_};
};
