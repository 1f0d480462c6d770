// Times a multi-file transfer from the main window: the program started as
// a user starts it (settings and profile from the INI file, the real main
// window, its message loop), connected through the Session Profile dialog,
// then every file of the remote list received (get) or of the local list
// sent (put) with the receive or send command, as the buttons give it, until
// the worker has ended and the lists are refreshed.
//
// Usage: window-transfer-bench get|put [log] FILES -i INI -p PROFILE
// "log" opens the "Message Log" window first. Prints the transfer's wall
// time in milliseconds, or fails when the list does not show FILES files.

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/startup.h"
#include "common/worker_busy.h"
#include "platform/gui/codes.h"
#include "platform/gui/qt/qt_dialog.h"
#include "platform/gui/qt/qt_log_window.h"
#include "platform/gui/qt/qt_platform.h"
#include "session/session.h"
#include "transfer/transfer_worker.h"
#include "ui/command_ids.h"
#include "ui/control_table.h"
#include "ui/fonts.h"
#include "ui/log_window.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Step { Connecting, Running, Done };

struct Bench {
    bool put = false;
    bool log_window = false;
    int files = 0;
    Step step = Step::Connecting;
    bool started = false;
    Clock::time_point t0;
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(300);
    int status = 1;
};

// The Session Profile dialog that the start-up's connect opens: OK, as the
// user presses it.
void AcceptProfileDialog() {
    auto* dlg = dynamic_cast<gui::qt::QtDialog*>(QApplication::activeModalWidget());
    if (dlg && dlg->objectName() == QStringLiteral("DLG_HOST"))
        dlg->Deliver({gui::DialogMsg::Command, gui::kIdOk, gui::kClicked});
}

void Tick(Bench& b, gui::qt::QtPlatform& platform, const Session& session) {
    gui::Window* w = platform.MainWindow();
    if (Clock::now() > b.deadline) {
        std::fprintf(stderr, "window-transfer-bench: no end in sight, given up\n");
        platform.Quit(1);
        b.step = Step::Done;
        return;
    }
    switch (b.step) {
    case Step::Connecting: {
        AcceptProfileDialog();
        gui::ListBox* list = w ? w->List(b.put ? kIdLocalFiles : kIdRemoteFiles) : nullptr;
        if (!session.state.connected || session.state.busy != 0 || WorkerBusy() || !list) return;
        if (list->GetCount() < b.files) return;
        if (list->GetCount() != b.files) {
            std::fprintf(stderr, "window-transfer-bench: %d files listed, %d expected\n", list->GetCount(),
                         b.files);
            platform.Quit(1);
            b.step = Step::Done;
            return;
        }
        if (b.log_window) ShowLogWindow();
        list->SetSel(-1, true);
        b.t0 = Clock::now();
        platform.PostCommand(b.put ? kIdSend : kIdReceive, gui::kClicked);
        b.step = Step::Running;
        return;
    }
    case Step::Running: {
        const bool running = WorkerBusy() || TransferWorkerRunning();
        if (running) b.started = true;
        if (!b.started || running) return;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - b.t0).count();
        std::printf("%.1f\n", ms);
        std::fflush(stdout);
        b.status = 0;
        b.step = Step::Done;
        platform.PostCommand(kIdQuit, 0);
        return;
    }
    case Step::Done: return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Bench bench;
    int arg = 1;
    if (arg < argc && std::strcmp(argv[arg], "put") == 0)
        bench.put = true;
    else if (arg >= argc || std::strcmp(argv[arg], "get") != 0) {
        std::fprintf(stderr, "usage: window-transfer-bench get|put [log] FILES -i INI -p PROFILE\n");
        return 2;
    }
    ++arg;
    if (arg < argc && std::strcmp(argv[arg], "log") == 0) {
        bench.log_window = true;
        ++arg;
    }
    if (arg >= argc) return 2;
    bench.files = std::atoi(argv[arg++]);

    QApplication app(argc, argv);
    gui::qt::QtPlatform platform;
    gui::SetPlatform(&platform);
    gui::SetColourProc(ControlColour);
    SetLogWindowFactory(gui::qt::MakeLogWindow);
    Session session;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] { Tick(bench, platform, session); });
    driver.start(2);
    std::string rest;
    for (int i = arg; i < argc; ++i) rest += std::string(i > arg ? " " : "") + argv[i];
    int code = RunTarnwick(session, rest, false);
    CloseLogWindow();
    gui::SetPlatform(nullptr);
    return bench.status != 0 ? bench.status : code;
}
