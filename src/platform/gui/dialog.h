#pragma once
// Dialogs built from a template (resources/dialog_template.h) and driven by
// a dialog procedure, as the program's dialogs TW_...MsgProc are written.

#include <string_view>

#include "platform/gui/controls.h"

namespace gui {

enum class DialogMsg {
    Init,       // the controls exist; the procedure fills them
    Command,    // id and code: a control's notification (kClicked, kSelChange, ...)
    Close,      // the window frame's close box; unhandled, it becomes Command kIdCancel
    Key,        // key (F1, F2) reached the dialog itself
    Destroy,    // the dialog is going away
    SetCursor,  // the pointer came over the dialog; unhandled, the arrow shows
};

struct DialogMessage {
    DialogMsg kind;
    int id = 0;
    int code = 0;
    int key = 0;
    unsigned modifiers = 0;
};

class Dialog;

// Returns true when it handled the message. Escape and Enter arrive as
// Command kIdCancel and as the default button's command.
using DialogProc = bool (*)(Dialog& dlg, const DialogMessage& msg);

class Dialog : public virtual Controls {
public:
    // The parameter given when the dialog was run or created.
    virtual void* Param() const = 0;
    // Ends a modal dialog with value (its run returns it); hides a modeless one.
    virtual void End(int value) = 0;
    virtual void SetTitle(std::string_view title) = 0;
    // The outer rectangle in screen pixels.
    virtual Rect WindowRect() const = 0;
    // Moves the outer rectangle's corner, keeping the size, without redrawing.
    virtual void Move(int x, int y) = 0;
    virtual void ShowDialog(bool visible) = 0;
    virtual bool IsDialogVisible() const = 0;
    // The wait cursor over the whole program while the pointer is over
    // the dialog, or the usual cursors again.
    virtual void SetWaitCursor(bool on) = 0;
};

}  // namespace gui
