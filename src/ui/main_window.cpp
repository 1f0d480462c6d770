/*
 * Receives the main window's events and hands each to the code that deals with it: controls,
 * painting, splitters or commands. The result tells the caller whether the event was used, and
 * kinds without a case fall through to false.
 */
#include "ui/main_window.h"

#include "common/ini_file.h"
#include "common/message_log.h"
#include "common/program_options.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"
#include "ui/control_table.h"
#include "ui/file_masks.h"
#include "ui/fonts.h"
#include "ui/layout.h"
#include "ui/main_commands.h"
#include "ui/main_controls.h"
#include "ui/main_paint.h"
#include "ui/splitters.h"
#include "ui/tab_proc.h"

namespace {

gui::Point ToScreen(gui::Window& w, int x, int y) {
    gui::Rect outer = w.WindowRect();
    gui::Point off = w.ClientOffset();
    return {outer.x + off.x + x, outer.y + off.y + y};
}

}  // namespace

bool WndProc(gui::Window& w, const gui::WindowEvent& e) {
    switch (e.kind) {
    case gui::EventKind::Create:
        // The controls come first, because OnMainCreated fills the lists and sets the mode marks
        // on them.
        CreateControls(w);
        OnMainCreated(w);
        return true;
    case gui::EventKind::Size: OnResize(w, e.size_kind, e.width, e.height); return true;
    case gui::EventKind::Paint:
        if (e.painter) PaintMainWindow(w, *e.painter);
        return true;
    // OnMainClose answers true when the window may be destroyed, so the result is turned round:
    // false leaves the close to go ahead.
    case gui::EventKind::Close: return !OnMainClose(w);
    case gui::EventKind::SetCursor: return SplitterSetCursor(w, e.id);
    case gui::EventKind::KeyDown: return OnMainKeyDown(e.key, e.modifiers);
    case gui::EventKind::Command: OnMainCommand(e.id, e.code); return true;
    case gui::EventKind::VScroll:
        if (e.id != kKeyMessageScroll) return false;
        if (e.code == gui::kScrollLineUp)
            ScrollMessageArea(-1);
        else if (e.code == gui::kScrollLineDown)
            ScrollMessageArea(1);
        return true;
    case gui::EventKind::MouseMove: return SplitterMouseMove(w, e.x, e.y);
    case gui::EventKind::LeftDown: return SplitterLeftDown(w, e.x, e.y);
    case gui::EventKind::LeftUp: return SplitterLeftUp(w, e.x, e.y);
    case gui::EventKind::LeftDoubleClick: OnMainDoubleClick(e.x, e.y); return true;
    case gui::EventKind::RightUp: {
        gui::Point p = ToScreen(w, e.x, e.y);
        // Both screen coordinates travel in one int, x in the low 16 bits and y in the high 16.
        // UnpackScreenPoint restores the sign, so x = -8, sent as 0xFFF8, comes back as -8 on a
        // screen left of the main one.
        gui::GetPlatform().PostCommand(kCmdFtpMenu, (p.x & 0xFFFF) | ((p.y & 0xFFFF) << 16));
        return true;
    }
    case gui::EventKind::FilesDropped: OnFilesDropped(e.files, e.x, e.y); return true;
    }
    return false;
}
