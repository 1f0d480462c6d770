/*
 * Places an options dialog relative to the main window and handles its wait cursor.
 */
#include "config/options_dialog_frame.h"

#include "platform/gui/platform.h"
#include "resources/dialog_template.h"
#include "session/session.h"

void MoveToTemplatePosition(gui::Dialog& dlg, const char* template_name) {
    const gui::DialogTemplate* t = gui::FindDialogTemplate(template_name);
    if (!t) return;
    gui::Platform& p = gui::GetPlatform();
    gui::Point origin{0, 0};
    if (gui::Window* main = p.MainWindow()) {
        gui::Rect outer = main->WindowRect();
        gui::Point off = main->ClientOffset();
        origin = {outer.x + off.x, outer.y + off.y};
    }
    gui::BaseUnits units = p.DialogBaseUnits();
    // A horizontal unit is a quarter of the base width, a vertical one an eighth of the base
    // height. With u = 10, x = 6 gives 60 / 4 = 15 pixels; multiplying first keeps the precision
    // that 10 / 4 would lose.
    dlg.Move(origin.x + t->x * units.u / 4, origin.y + t->y * units.v / 8);
}

bool ShowWaitCursorWhileBusy(gui::Dialog& dlg, const Session& session) {
    if (session.state.busy == 0) return false;
    dlg.SetWaitCursor(true);
    return true;
}
