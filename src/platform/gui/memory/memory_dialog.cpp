/*
 * Plays a dialog in memory: the constructor builds the controls from a template, Open sends Init,
 * and the other calls act as the user would. Each user action first changes the control state and
 * then tells the dialog procedure, which can read the new state through the dialog it is handed.
 * Once End has run, clicks, typing, selections, keys and the close box do nothing. The procedure
 * is called with mutex_ free, so it can use all the control methods.
 */
#include "platform/gui/memory/memory_dialog.h"

#include "platform/gui/codes.h"

namespace gui::memory {

// Only a pointer to the template is kept, and PressKey reads it later, so the template must
// outlive the dialog.
MemoryDialog::MemoryDialog(const DialogTemplate& t, DialogProc proc, void* param, BaseUnits units)
    : template_(&t), proc_(proc), param_(param), title_(t.title) {
    // Multiplied before dividing to keep the fraction: with u = 7, a width of 10 gives 70 / 4 = 17
    // pixels, where 10 * (7 / 4) would give 10.
    window_ = {0, 0, t.width * units.u / 4, t.height * units.v / 8};
    for (const ControlTemplate& c : t.controls)
        AddControl(c.id, c.kind, c.id, c.text ? c.text : "", c.style,
                   {c.x * units.u / 4, c.y * units.v / 8, c.width * units.u / 4, c.height * units.v / 8});
}

// False means unhandled, also when there is no procedure; CloseBox and PointerOver then do the
// default.
bool MemoryDialog::Deliver(const DialogMessage& m) { return proc_ && proc_(*this, m); }

void MemoryDialog::Open() { Deliver({DialogMsg::Init}); }

void MemoryDialog::Click(int id) {
    // An unknown id reads as disabled, so it is dropped here too.
    if (ended_ || !IsEnabled(id)) return;
    ControlState s = State(id);
    // Only auto buttons change by themselves; for others the check mark is left to the procedure.
    if (s.style & kAuto) {
        if (s.kind == ControlKind::CheckBox) SetCheck(id, !s.checked);
        if (s.kind == ControlKind::RadioButton) {
            // Uncheck the other auto radio buttons of the same group.
            std::vector<int> keys = Keys();
            // The first loop finds where the group starts: the last control up to the clicked one
            // that has kGroup or is no radio button. The second runs from there to the next such
            // control. With radio buttons A (kGroup), B, C and then a push button, a click on C
            // gives first = A, clears A and B, checks C and stops at the push button.
            int first = 0;
            for (size_t i = 0; i < keys.size(); ++i) {
                ControlState k = State(keys[i]);
                if (k.kind != ControlKind::RadioButton || (k.style & kGroup)) first = static_cast<int>(i);
                if (keys[i] == id) break;
            }
            for (size_t i = first; i < keys.size(); ++i) {
                ControlState k = State(keys[i]);
                if (static_cast<int>(i) > first && (k.kind != ControlKind::RadioButton || (k.style & kGroup)))
                    break;
                if (k.kind == ControlKind::RadioButton) SetCheck(keys[i], keys[i] == id);
            }
        }
    }
    Deliver({DialogMsg::Command, id, kClicked});
}

void MemoryDialog::Type(int id, std::string_view text) {
    if (ended_) return;
    // Replaces the whole text rather than adding to it.
    SetText(id, text);
    Deliver({DialogMsg::Command, id, kEditChange});
}

void MemoryDialog::SelectItem(int id, int index) {
    if (ended_) return;
    if (ListBox* l = List(id)) {
        l->SetCurSel(index);
        // An editable combo box also takes the chosen item's text into its field, before the
        // procedure hears of the change.
        if (State(id).kind == ControlKind::ComboBox && !(State(id).style & kDropDownList))
            SetText(id, l->GetText(index));
    }
    Deliver({DialogMsg::Command, id, kSelChange});
}

void MemoryDialog::PressKey(int key, unsigned modifiers) {
    if (ended_) return;
    if (key == kKeyEscape) {
        Deliver({DialogMsg::Command, kIdCancel, kClicked});
    } else if (key == kKeyEnter) {
        // Enter presses kIdOk unless the template marks a push button as default; with several
        // marked, the last one counts.
        int id = kIdOk;
        for (const ControlTemplate& c : template_->controls)
            if (c.kind == ControlKind::PushButton && (c.style & kDefault)) id = c.id;
        Deliver({DialogMsg::Command, id, kClicked});
    } else {
        DialogMessage m{DialogMsg::Key};
        m.key = key;
        m.modifiers = modifiers;
        Deliver(m);
    }
}

void MemoryDialog::CloseBox() {
    if (ended_) return;
    // A procedure that handles Close ends the matter; otherwise it gets the same command as for
    // Escape.
    if (!Deliver({DialogMsg::Close})) Deliver({DialogMsg::Command, kIdCancel, kClicked});
}

void MemoryDialog::PointerOver() {
    // When the procedure leaves the cursor to the dialog, the wait cursor is dropped.
    if (!Deliver({DialogMsg::SetCursor})) wait_cursor_ = false;
}

// Only records the result and hides the dialog; the procedure gets no message from here.
void MemoryDialog::End(int value) {
    end_value_ = value;
    ended_ = true;
    shown_ = false;
}

void MemoryDialog::SetTitle(std::string_view title) {
    std::lock_guard lock(mutex_);
    title_ = std::string(title);
}

std::string MemoryDialog::Title() const {
    std::lock_guard lock(mutex_);
    return title_;
}

Rect MemoryDialog::WindowRect() const {
    std::lock_guard lock(mutex_);
    return window_;
}

void MemoryDialog::Move(int x, int y) {
    std::lock_guard lock(mutex_);
    window_.x = x;
    window_.y = y;
}

void MemoryDialog::ShowDialog(bool visible) { shown_ = visible; }

bool MemoryDialog::IsDialogVisible() const { return shown_; }

}  // namespace gui::memory
