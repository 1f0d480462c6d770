#include <QApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <cstdlib>

#include "app/startup.h"
#include "app/toolkit_messages.h"
#include "platform/gui/qt/qt_icon.h"
#include "platform/process/quit_signals.h"
#include "session/control_connection.h"
#include "session/session.h"
#include "platform/gui/qt/qt_log_window.h"
#include "platform/gui/qt/qt_platform.h"
#include "ui/command_ids.h"
#include "ui/fonts.h"
#include "ui/log_window.h"

namespace {

void ToolkitMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::abort();
    }
    ToolkitMessage(qUtf8Printable(qFormatLogMessage(type, context, text)));
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(ToolkitMessageHandler);
    InstallQuitSignals();
    // Run from a script without a display (a command-line transfer from
    // cron, over ssh), Qt would find no platform and abort: the program
    // then runs on Qt's offscreen platform, shows nothing and says what it
    // did on standard error and in its exit status.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // The desktop entry's name, so the desktop pairs the window with it.
    QGuiApplication::setDesktopFileName("org.tarnwick.Tarnwick");
    gui::qt::SetArtIconWithTheFirstWindow();
    gui::qt::QtPlatform platform;
    gui::SetPlatform(&platform);
    gui::SetColourProc(ControlColour);
    SetLogWindowFactory(gui::qt::MakeLogWindow);
    // A quit signal while the program waits for events closes the window as
    // Quit does. Inside a wait the blocking hook aborts it first; the pipe
    // stays readable until the program is back here.
    QSocketNotifier quit_notifier(QuitSignalFd(), QSocketNotifier::Read);
    QObject::connect(&quit_notifier, &QSocketNotifier::activated, [&] {
        if (InsideBlockingHook()) return;
        quit_notifier.setEnabled(false);
        platform.PostCommand(kIdQuit, 0);
    });
    Session session;
    int code = RunTarnwick(session, JoinArguments(argc, argv), false);
    // The log window goes while Qt is still there.
    CloseLogWindow();
    gui::SetPlatform(nullptr);
    return code;
}
