#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include "common/message_log.h"
#include "common/worker_busy.h"
#include "fixtures/remote_files.h"
#include "fixtures/scripted_ftp_server.h"
#include "platform/net/blocking_wait.h"
#include "platform/process/quit_signals.h"
#include "qt_fixture.h"
#include "session/control_connection.h"
#include "session/session.h"
#include "session/session_temp_files.h"
#include "session/engine_questions.h"
#include "session/engine_reports.h"
#include "transfer/transfer_worker.h"
#include "ui/connect_command.h"
#include "ui/control_table.h"
#include "ui/main_window.h"
#include "ui/main_window_seam.h"
#include "ui/update_buttons.h"

namespace {

using fixtures::Expect;
using fixtures::Send;

bool HistoryHas(const std::string& text) {
    for (int i = MessageCount() - 1; i >= 0; --i)
        if (MessageLine(i).find(text) != std::string::npos) return true;
    return false;
}

class QuitTest : public QtTest {
protected:
    void TearDown() override {
        StopTransferWorker();
        CloseSessionSockets();
        InstallReports(nullptr);
        InstallQuestions(nullptr);
        net::SetBlockingHook(nullptr);
        SetWorkerBusy(false);
        QtTest::TearDown();
    }

    QPushButton* Button(int id) { return qobject_cast<QPushButton*>(platform_->MainQtWindow()->Widget(id)); }

    // A shown main window and a session logged in to server, as the quit
    // finds them; false when the server did not greet.
    bool OpenSession(fixtures::ScriptedFtpServer& server) {
        g_options.timeout_tick_ms = 5000;
        session_.profile = SessionProfile{};
        session_.profile.timeout = 30;
        session_.profile.passive = true;
        session_.profile.host_type = 6010;
        ClearMessageHistory();
        net::SetBlockingHook(BlockingHook);
        InstallReports(&seam_);
        InstallQuestions(&seam_);
        gui::Window* w = platform_->CreateMainWindow(WndProc, "Tarnwick", {10, 10, 640, 480});
        w->ShowWindow(gui::ShowState::Normal);
        QApplication::processEvents();
        session_.state.ctrl_skt = ConnectHost(session_, server.host(), server.port(), "tcp");
        if (session_.state.ctrl_skt < 0 || ReadReply(session_, session_.state.ctrl_skt) != 2) return false;
        session_.state.connected = true;
        session_.state.host_detected = true;
        return true;
    }

    // Receives two files with PROMPT on; at the first file's prompt a quit
    // signal comes, and the program's signal watcher posts Quit, as it does
    // whenever the UI thread is not inside a socket wait. "" when the
    // program ended as Quit does, else what went wrong.
    std::string SignalAtTheFirstPrompt() {
        fixtures::ScriptedFtpServer server(
            {Send("220 ready"), Expect("QUIT", "221 bye").ClientMayBreakOff()});
        g_options.prompt = true;
        if (!OpenSession(server)) return "no connection";
        UpdateButtons(*platform_->MainQtWindow());
        gui::ListBox& remote = *platform_->MainQtWindow()->List(kIdRemoteFiles);
        fixtures::ShowRemoteFiles(session_, {platform_->MainQtWindow()->List(kIdRemoteDirs), &remote, 4},
                                  {"a", "b"});
        remote.SetSel(-1, true);
        InstallQuitSignals();

        std::set<QWidget*> prompts;
        std::string asked;
        bool signalled = false;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* prompt = QApplication::activeModalWidget();
            if (!prompt) return;
            prompts.insert(prompt);
            if (signalled) return;
            signalled = true;
            for (QLabel* l : prompt->findChildren<QLabel*>()) asked += l->text().toStdString();
            raise(SIGTERM);
            platform_->PostCommand(kIdQuit, 0);
        });
        user.start(5);
        Button(kIdReceive)->click();
        const std::string view_file = session_.view_file;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((!signalled || TransferWorkerRunning() || platform_->MainQtWindow()->isVisible()) &&
               std::chrono::steady_clock::now() < deadline)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        user.stop();

        if (asked != "Enter local file name for a:") return "the prompt asked \"" + asked + "\"";
        if (TransferWorkerRunning()) return "the worker still runs";
        if (prompts.size() != 1) return "another prompt came after the signal";
        for (const std::string& c : server.commands())
            if (c.starts_with("RETR")) return "a file was asked for: " + c;
        if (!HistoryHas("Aborting thread.")) return "the transfer was not aborted";
        if (!HistoryHas("cancelled")) return "the prompt was not cancelled";
        if (platform_->MainQtWindow()->isVisible()) return "the window is still open";
        if (session_.state.ctrl_skt != -1) return "the connection is still open";
        if (WorkerBusy()) return "the worker still counts as busy";
        if (::access(view_file.c_str(), F_OK) == 0) return "the temporary files are left";
        return "";
    }

    MainWindowSeam seam_;
};

// The signal is noted for the rest of the process, and before the stop
// could close the prompt the program never ended: a child process of its
// own takes it, and ends itself if it hangs.
TEST_F(QuitTest, AQuitSignalAtAWorkersPromptCancelsItAndEndsAsQuitDoes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(60);
            const std::string fault = SignalAtTheFirstPrompt();
            std::fprintf(stderr, "%s\n", fault.c_str());
            std::_Exit(fault.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// After a send the worker waits while the window lists the remote folder
// for it. Quit pressed then must close the window and let the worker end,
// without either waiting for the other.
TEST_F(QuitTest, ClosesTheWindowAndEndsTheWorker) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("STOR a.bin", "150 send it").ReceiveData(),
        Expect("PWD", "257 \"/\" is current"),
        Expect("TYPE A", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("LIST -rtaFl", "150 here")
            .DataDelay(std::chrono::milliseconds(3000))
            .SendData("-rw-r--r-- 1 u g 5 Jan  1  2024 a.bin\r\n")
            .ClientMayBreakOff(),
    });
    std::ofstream(dir_ + "/a.bin", std::ios::binary) << "a";
    ASSERT_TRUE(OpenSession(server));
    session_.state.type_in_use = 'A';
    UpdateButtons(*platform_->MainQtWindow());
    gui::ListBox& local = *platform_->MainQtWindow()->List(kIdLocalFiles);
    local.ResetContent();
    local.AddString("a.bin");
    local.SetSel(0, true);

    // The refresh runs inside the window's event handling, so the user's
    // click comes from there too.
    bool quit = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!quit && HistoryHas("LIST -rtaFl")) {
            quit = true;
            Button(kIdQuit)->click();
        }
    });
    user.start(5);
    Button(kIdSend)->click();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((!quit || TransferWorkerRunning()) && std::chrono::steady_clock::now() < deadline)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    user.stop();

    ASSERT_TRUE(quit);
    EXPECT_FALSE(TransferWorkerRunning());
    EXPECT_EQ(server.data_received(), std::vector<std::string>{"a"});
    EXPECT_TRUE(HistoryHas("Aborting thread."));
    EXPECT_EQ(session_.state.ctrl_skt, -1);
    EXPECT_FALSE(platform_->MainQtWindow()->isVisible());
    EXPECT_FALSE(WorkerBusy());
}

}  // namespace
