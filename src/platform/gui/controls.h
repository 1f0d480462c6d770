#pragma once
// Controls addressed by id, the same for a dialog and for the main window.
// Every call is safe from any thread: off the UI thread it is carried out
// on the UI thread before it returns. An unknown id does nothing and reads
// as empty, unchecked, disabled.

#include <functional>
#include <string>
#include <string_view>

#include "platform/gui/font.h"
#include "platform/gui/geometry.h"
#include "platform/gui/list_box.h"
#include "platform/gui/painter.h"

namespace gui {

// Paints a control of that size; called on the UI thread.
using PaintProc = std::function<void(Painter& painter, Size size)>;

class Controls {
public:
    virtual ~Controls() = default;

    virtual bool HasControl(int id) const = 0;

    // Edit field, static, button label, group box. A drop-down-list combo
    // box selects the item equal to text; an editable one sets its field.
    virtual void SetText(int id, std::string_view text) = 0;
    virtual std::string GetText(int id) const = 0;
    // Longest text the user can type into an edit field (0 = no limit).
    virtual void SetTextLimit(int id, int chars) = 0;
    // Selects characters [start, end) of an edit field; end -1 = to the end.
    virtual void SelectText(int id, int start, int end) = 0;
    // Whether an edit field shows its characters as "*"; it starts as its
    // template's password style says.
    virtual void SetPasswordMask(int id, bool masked) = 0;

    virtual void SetCheck(int id, bool checked) = 0;
    virtual bool IsChecked(int id) const = 0;

    virtual void Enable(int id, bool enabled) = 0;
    virtual bool IsEnabled(int id) const = 0;
    virtual void Show(int id, bool visible) = 0;
    virtual bool IsVisible(int id) const = 0;
    virtual void SetFocus(int id) = 0;
    // The id of the control with the keyboard focus, kNoControl for none.
    virtual int FocusId() const = 0;

    // The list of a list box or combo box; nullptr for other controls. The
    // pointer stays valid as long as the control exists.
    virtual ListBox* List(int id) = 0;

    virtual void SetScrollRange(int id, int min, int max) = 0;
    virtual void SetScrollPos(int id, int pos) = 0;
    virtual int GetScrollPos(int id) const = 0;

    virtual void SetFont(int id, const FontSpec& font) = 0;

    // Place in the client area of the window or dialog, in pixels. Moving
    // does not redraw; negative sizes count as 0.
    virtual Rect ControlRect(int id) const = 0;
    virtual void MoveControl(int id, Rect r) = 0;

    // A static control painted by proc instead of showing its text; it
    // repaints when its text is set. nullptr gives the control its own
    // painting back.
    virtual void SetPaintProc(int id, PaintProc proc) = 0;

    // The name assistive technologies read for the control ("Remote files",
    // "Local Delete"), so that a screen reader or a test can tell the two
    // panels' alike controls apart.
    virtual void SetAccessibleName(int id, std::string_view name) = 0;
};

inline constexpr int kNoControl = -0x7fffffff;

}  // namespace gui
