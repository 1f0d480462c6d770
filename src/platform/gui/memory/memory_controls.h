/*
 * Each control is one ControlState in a map, and a separate vector remembers the order in which
 * the keys came. Owners create controls with AddControl and then work through the Controls
 * interface, while State and Keys let tests look at the result. One mutex guards the map, the
 * order and the focus.
 */
#pragma once
// Control state kept in memory, addressed by id: the body of the memory
// dialogs and the memory main window. Thread-safe.

#include <map>
#include <memory>
#include <mutex>

#include "platform/gui/controls.h"
#include "platform/gui/memory/memory_list_box.h"
#include "platform/gui/memory/memory_painter.h"
#include "resources/dialog_template.h"

namespace gui::memory {

struct ControlState {
    ControlKind kind = ControlKind::Static;
    // As given to AddControl beside the key; lookups go by the key, not by this.
    int id = -1;
    unsigned style = 0;
    std::string text;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    Rect rect;
    int scroll_min = 0, scroll_max = 0, scroll_pos = 0;
    FontSpec font;
    int text_limit = 0;
    // Byte offsets into text, set by SelectText to lie within its length at that time.
    int sel_start = 0, sel_end = 0;
    bool masked = false;
    PaintProc paint;
    std::string accessible_name;
    // Null except for list and combo boxes. A copy from State shares the list, so it shows later
    // changes to the items, unlike the other fields.
    std::shared_ptr<MemoryListBox> list;
};

class MemoryControls : public virtual Controls {
public:
    void AddControl(int key, ControlKind kind, int id, std::string_view text, unsigned style, Rect r);
    void RemoveControl(int key);
    // A copy of the state, for tests; a default state for an unknown key.
    ControlState State(int key) const;
    std::vector<int> Keys() const;  // in creation order

    bool HasControl(int id) const override;
    void SetText(int id, std::string_view text) override;
    std::string GetText(int id) const override;
    void SetTextLimit(int id, int chars) override;
    void SelectText(int id, int start, int end) override;
    void SetPasswordMask(int id, bool masked) override;
    void SetCheck(int id, bool checked) override;
    bool IsChecked(int id) const override;
    void Enable(int id, bool enabled) override;
    bool IsEnabled(int id) const override;
    void Show(int id, bool visible) override;
    bool IsVisible(int id) const override;
    void SetFocus(int id) override;
    int FocusId() const override;
    ListBox* List(int id) override;
    void SetScrollRange(int id, int min, int max) override;
    void SetScrollPos(int id, int pos) override;
    int GetScrollPos(int id) const override;
    void SetFont(int id, const FontSpec& font) override;
    Rect ControlRect(int id) const override;
    void MoveControl(int id, Rect r) override;
    void SetPaintProc(int id, PaintProc proc) override;
    void SetAccessibleName(int id, std::string_view name) override;

protected:
    // Not recursive: a derived class that holds it must not call the public methods, which lock it
    // again.
    mutable std::mutex mutex_;
    std::map<int, ControlState> controls_;
    // The keys of controls_, each once, in the order first added; the map itself would give them
    // by number.
    std::vector<int> order_;
    int focus_ = kNoControl;
};

}  // namespace gui::memory
