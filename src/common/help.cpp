/*
 * Passes help requests to the platform layer and places dialogs in the middle of the main window
 * or of the screen.
 */
#include "common/help.h"

#include "common/program_options.h"
#include "platform/gui/platform.h"

void ShowHelp(int topic) {
    if (topic == 0) topic = 10;
    gui::GetPlatform().ShowHelpTopic(g_options.help_path, topic <= 10 ? 0 : topic);
}

void CloseHelpViewer() { gui::GetPlatform().CloseHelp(); }

void CenterOnMainWindow(gui::Dialog& dlg) {
    gui::Platform& p = gui::GetPlatform();
    gui::Rect ref = p.ScreenRect();
    gui::Window* main = p.MainWindow();
    if (main && main->State() != gui::ShowState::Minimized && main->State() != gui::ShowState::Hidden) {
        gui::Rect outer = main->WindowRect();
        gui::Point off = main->ClientOffset();
        gui::Size client = main->ClientSize();
        ref = {outer.x + off.x, outer.y + off.y, client.width, client.height};
    }
    gui::Rect d = dlg.WindowRect();
    int x = ref.x + ref.width / 2 - d.width / 2;
    int y = ref.y + ref.height / 2 - d.height / 2;
    // A wide dialog can come out left of the screen: x 10, client width 200 and dialog width 400
    // give 10 + 100 - 200 = -90, which is moved to 0.
    dlg.Move(x < 0 ? 0 : x, y < 0 ? 0 : y);
}
