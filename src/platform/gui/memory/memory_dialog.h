#pragma once
// A dialog in memory, built from its template. Tests act on it as a user
// would; each action goes to the dialog procedure.

#include <atomic>

#include "platform/gui/dialog.h"
#include "platform/gui/memory/memory_controls.h"

namespace gui::memory {

class MemoryDialog : public Dialog, public MemoryControls {
public:
    MemoryDialog(const DialogTemplate& t, DialogProc proc, void* param, BaseUnits units);

    const DialogTemplate& Template() const { return *template_; }
    // Delivers Init (done by the platform when the dialog opens).
    void Open();

    // A click: an auto check box or radio button changes first.
    void Click(int id);
    // Replaces the field's text and reports kEditChange.
    void Type(int id, std::string_view text);
    // Selects a list or combo item and reports kSelChange.
    void SelectItem(int id, int index);
    // Escape = Command kIdCancel, Enter = the default button, others = Key.
    void PressKey(int key, unsigned modifiers = 0);
    // The close box: Close, and when unhandled Command kIdCancel.
    void CloseBox();
    // The pointer comes over the dialog: SetCursor, and when unhandled the
    // usual cursor.
    void PointerOver();
    bool WaitCursorShown() const { return wait_cursor_; }

    // Any message, straight to the procedure; its result.
    bool Deliver(const DialogMessage& m);

    bool Ended() const { return ended_; }
    int EndValue() const { return end_value_; }

    void* Param() const override { return param_; }
    void End(int value) override;
    void SetTitle(std::string_view title) override;
    std::string Title() const;
    Rect WindowRect() const override;
    void Move(int x, int y) override;
    void ShowDialog(bool visible) override;
    bool IsDialogVisible() const override;
    void SetWaitCursor(bool on) override { wait_cursor_ = on; }

private:
    const DialogTemplate* template_;
    DialogProc proc_;
    void* param_;
    std::string title_;
    Rect window_;
    std::atomic<bool> shown_{true};
    std::atomic<bool> ended_{false};
    std::atomic<int> end_value_{0};
    std::atomic<bool> wait_cursor_{false};
};

}  // namespace gui::memory
