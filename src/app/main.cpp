#include <QApplication>

#include "app/startup.h"
#include "platform/gui/qt/qt_icon.h"
#include "platform/gui/qt/qt_log_window.h"
#include "platform/gui/qt/qt_platform.h"
#include "ui/fonts.h"
#include "ui/log_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The desktop entry's name, so the desktop pairs the window with it.
    QGuiApplication::setDesktopFileName("org.tarnwick.Tarnwick");
    QApplication::setWindowIcon(gui::qt::ArtIcon());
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
