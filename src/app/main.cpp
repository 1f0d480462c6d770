#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "app/startup.h"
#include "app/toolkit_messages.h"
#include "platform/gui/qt/qt_log_window.h"
#include "platform/gui/qt/qt_platform.h"
#include "ui/fonts.h"
#include "ui/log_window.h"

namespace {

void ToolkitMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::abort();
    }
    ToolkitMessage(qUtf8Printable(qFormatLogMessage(type, context, text)));
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(ToolkitMessageHandler);
    QApplication app(argc, argv);
    gui::qt::QtPlatform platform;
    gui::SetPlatform(&platform);
    gui::SetColourProc(ControlColour);
    SetLogWindowFactory(gui::qt::MakeLogWindow);
    int code = RunTarnwick(JoinArguments(argc, argv), false);
    // The log window goes while Qt is still there.
    CloseLogWindow();
    gui::SetPlatform(nullptr);
    return code;
}
