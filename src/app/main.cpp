#include <QApplication>

#include "app/startup.h"
#include "platform/gui/qt/qt_platform.h"
#include "ui/fonts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    gui::qt::QtPlatform platform;
    gui::SetPlatform(&platform);
    gui::SetColourProc(ControlColour);
    int code = RunTarnwick(JoinArguments(argc, argv), false);
    gui::SetPlatform(nullptr);
    return code;
}
