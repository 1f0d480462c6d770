#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/startup.h"
#include "common/message_log.h"
#include "fixtures/real_ftp_server.h"
#include "fixtures/test_certificates.h"
#include "platform/gui/codes.h"
#include "platform/gui/qt/qt_dialog.h"
#include "platform/gui/qt/qt_log_window.h"
#include "platform/gui/qt/qt_platform.h"
#include "qt_fixture.h"
#include "session/session.h"
#include "common/worker_busy.h"
#include "ui/connect_command.h"
#include "ui/control_table.h"

namespace {

// A user at the keyboard: steps run in order on the UI thread, each as soon
// as its condition holds, from inside whatever event loop is running (the
// message loop, a modal dialog, the pumping of a blocking call). A step
// that waits too long abandons the run so the test fails instead of hanging.
class User {
public:
    struct Step {
        std::string waiting_for;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    explicit User(std::vector<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        step_started_ = Clock::now();
        timer_.start(20);
    }

    const std::string& failure() const { return failure_; }

private:
    using Clock = std::chrono::steady_clock;

    void Poll() {
        // An action may pump events (a QUIT waits for its reply): no step
        // may start inside another.
        if (acting_ || next_ == steps_.size()) return;
        if (Clock::now() - step_started_ > std::chrono::seconds(20)) {
            failure_ = "gave up waiting for " + steps_[next_].waiting_for;
            next_ = steps_.size();
            Abandon();
            return;
        }
        if (!steps_[next_].ready()) return;
        acting_ = true;
        steps_[next_++].act();
        acting_ = false;
        step_started_ = Clock::now();
    }

    static void Abandon() {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        QCoreApplication::exit(99);
    }

    std::vector<Step> steps_;
    size_t next_ = 0;
    bool acting_ = false;
    Clock::time_point step_started_;
    std::string failure_;
    QTimer timer_;
};

gui::qt::QtDialog* OpenDialog(const char* name) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != name) return nullptr;
    return dynamic_cast<gui::qt::QtDialog*>(modal);
}

// The program as main starts it, on a fresh Qt platform.
class EndToEndTest : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        g_options.timeout_tick_ms = 50;
        ClearMessageHistory();
        SetLogWindowFactory(gui::qt::MakeLogWindow);
    }

    void TearDown() override {
        CloseSessionSockets();
        QtTest::TearDown();
    }

    gui::qt::QtWindow& main() { return *platform_->MainQtWindow(); }

    template <typename T>
    T* MainControl(int key) {
        return qobject_cast<T*>(main().Widget(key));
    }

    // The message line holding text, or "".
    std::string MessageAreaLine(const std::string& text) {
        for (int key : {kKeyMessageLine1, kKeyMessageLine2}) {
            std::string line = main().GetText(key);
            if (line.rfind(text, 0) == 0) return line;
        }
        return "";
    }
};

TEST_F(EndToEndTest, ConnectLogInCloseAndQuitAgainstPyftpdlib) {
    fixtures::PyftpdServer server;
    const std::string ini = dir_ + "/test.ini";
    std::ofstream(ini) << "[_config_]\nAUTOSTART=1\nMAILADDR=tester@example.org\n"
                       << "[Elsewhere]\nHOST=192.0.2.1\nUID=nobody\n"
                       << "[Local]\nHOST=127.0.0.1\nUID=anonymous\nPORT=" << server.port() << "\n";

    std::string greeting_shown, login_shown;
    User user({
        {"the Session Profile dialog", [] { return OpenDialog("DLG_HOST") != nullptr; },
         [] {
             gui::qt::QtDialog* dlg = OpenDialog("DLG_HOST");
             auto* names = qobject_cast<QComboBox*>(dlg->Widget(105));
             ASSERT_NE(names, nullptr);
             const int at = names->findText("Local");
             ASSERT_GE(at, 0);
             names->setCurrentIndex(at);
             emit names->activated(at);
             ASSERT_EQ(dlg->GetText(106), "127.0.0.1");
             qobject_cast<QPushButton*>(dlg->Widget(gui::kIdOk))->click();
         }},
        {"the caption of a connected session",
         // Once the listing after the login is done: while it runs, the
         // connect button does nothing.
         [this] {
             return main().windowTitle() == "Tarnwick 127.0.0.1" && session_.state.busy == 0 && !WorkerBusy();
         },
         [&] {
             EXPECT_TRUE(session_.state.connected);
             EXPECT_EQ(main().GetText(kIdConnect), kCloseLabel);
             // The newest lines show; the scroll bar goes back to the
             // login and the greeting, as a user would look for them.
             auto* scroll = MainControl<QScrollBar>(kKeyMessageScroll);
             ASSERT_NE(scroll, nullptr);
             for (int n = 0; n < 60 && (login_shown.empty() || greeting_shown.empty()); ++n) {
                 if (login_shown.empty()) login_shown = MessageAreaLine("230");
                 if (greeting_shown.empty()) greeting_shown = MessageAreaLine("220");
                 scroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
             }
             MainControl<QPushButton>(kIdConnect)->click();
         }},
        {"the caption of no session", [this] { return main().windowTitle() == "Tarnwick"; },
         [this] {
             EXPECT_FALSE(session_.state.connected);
             EXPECT_EQ(session_.state.ctrl_skt, -1);
             EXPECT_EQ(main().GetText(kIdConnect), kConnectLabel);
             MainControl<QPushButton>(9042)->click();
         }},
    });

    const int code = RunTarnwick(session_, "-i " + ini, false);

    ASSERT_EQ(user.failure(), "");
    EXPECT_EQ(code, 0);
    EXPECT_NE(greeting_shown, "");
    EXPECT_NE(login_shown, "");
    std::ifstream in(ini);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("SESSION=Local"), std::string::npos) << text.str();
}

// A profile that requires TLS, a server whose certificate names another
// host: the Server Certificate dialog asks once, "Always trust" lets the
// session go on encrypted, and the next connect asks no more.
TEST_F(EndToEndTest, TlsProfileAsksAboutTheCertificateOnce) {
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    fixtures::TestAuthorityFile();
    fixtures::PyftpdServer server({fixtures::ServerTls::Explicit, "DNS:other.example"});
    const std::string ini = dir_ + "/test.ini";
    std::ofstream(ini) << "[_config_]\nAUTOSTART=1\nMAILADDR=tester@example.org\nSESSION=Secure\n"
                       << "[Secure]\nHOST=127.0.0.1\nUID=" << server.user() << "\nPORT=" << server.port()
                       << "\nTLS=2\n";
    auto press_ok = [] {
        gui::qt::QtDialog* dlg = OpenDialog("DLG_HOST");
        qobject_cast<QPushButton*>(dlg->Widget(gui::kIdOk))->click();
    };
    auto type_password = [&server] {
        gui::qt::QtDialog* dlg = OpenDialog("DLG_INPUT_PASSWORD");
        dlg->SetText(3020, server.password());
        qobject_cast<QPushButton*>(dlg->Widget(gui::kIdOk))->click();
    };
    const std::string encrypted = "Tarnwick 127.0.0.1 (encrypted)";
    auto idle = [this] { return session_.state.busy == 0 && !WorkerBusy(); };
    std::string reason;
    User user({
        {"the Session Profile dialog", [] { return OpenDialog("DLG_HOST") != nullptr; }, press_ok},
        {"the Server Certificate dialog", [] { return OpenDialog("DLG_CERTIFICATE") != nullptr; },
         [&] {
             gui::qt::QtDialog* dlg = OpenDialog("DLG_CERTIFICATE");
             reason = dlg->GetText(5010);
             qobject_cast<QPushButton*>(dlg->Widget(5021))->click();
         }},
        {"the password prompt", [] { return OpenDialog("DLG_INPUT_PASSWORD") != nullptr; }, type_password},
        // Each once the listing after the login is done, as above.
        {"the caption of an encrypted session",
         [&] { return main().windowTitle() == encrypted.c_str() && idle(); },
         [this] { MainControl<QPushButton>(kIdConnect)->click(); }},
        // Connecting opens a modal dialog inside the click: clicked later,
        // outside this step, as a user's click would arrive.
        {"the caption of no session", [this] { return main().windowTitle() == "Tarnwick"; },
         [this] { QTimer::singleShot(0, [this] { MainControl<QPushButton>(kIdConnect)->click(); }); }},
        {"the Session Profile dialog again", [] { return OpenDialog("DLG_HOST") != nullptr; }, press_ok},
        {"the password prompt again", [] { return OpenDialog("DLG_INPUT_PASSWORD") != nullptr; },
         type_password},
        {"the caption of the second session",
         [&] { return main().windowTitle() == encrypted.c_str() && idle(); },
         [this] {
             MainControl<QPushButton>(kIdConnect)->click();
             MainControl<QPushButton>(9042)->click();
         }},
    });

    const int code = RunTarnwick(session_, "-i " + ini, false);
    unsetenv("XDG_CONFIG_HOME");

    ASSERT_EQ(user.failure(), "");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(reason.rfind("The certificate of 127.0.0.1 does not verify: ", 0), 0u) << reason;
}

}  // namespace
