/*
 * Keeps controls as plain records in a map, so that they can be set and read without a window
 * system. AddControl turns style bits into the starting state, the setters change it and the
 * getters read it back. Each method holds the one mutex for its whole body and calls no other
 * method of the class meanwhile. The setters call no dialog procedure; MemoryDialog does that
 * after changing the state. The id given to the Controls methods is looked up as the map key.
 */
#include "platform/gui/memory/memory_controls.h"

#include <algorithm>

namespace gui::memory {

// A key added again gets a wholly new state, and a new list where its kind has one, but keeps its
// old place in the creation order.
void MemoryControls::AddControl(int key, ControlKind kind, int id, std::string_view text, unsigned style,
                                Rect r) {
    std::lock_guard lock(mutex_);
    ControlState s;
    s.kind = kind;
    s.id = id;
    s.style = style;
    s.text = std::string(text);
    s.enabled = !(style & kDisabled);
    s.visible = !(style & kHidden);
    s.rect = r;
    s.masked = kind == ControlKind::Edit && (style & kPassword);
    // Only these two kinds get a list. SetText and GetText use the list of a combo box without a
    // null check, so every combo box must be given one here.
    if (kind == ControlKind::ListBox || kind == ControlKind::ComboBox)
        s.list = std::make_shared<MemoryListBox>((style & kSorted) != 0,
                                                 (style & (kExtendedSel | kMultiSel)) != 0);
    // Tested before the assignment below, which puts the key into the map; afterwards the key
    // would count as known and not reach order_.
    if (!controls_.count(key)) order_.push_back(key);
    controls_[key] = std::move(s);
}

void MemoryControls::RemoveControl(int key) {
    std::lock_guard lock(mutex_);
    controls_.erase(key);
    order_.erase(std::remove(order_.begin(), order_.end(), key), order_.end());
    // Otherwise FocusId would go on naming a control that is gone.
    if (focus_ == key) focus_ = kNoControl;
}

ControlState MemoryControls::State(int key) const {
    std::lock_guard lock(mutex_);
    auto it = controls_.find(key);
    return it == controls_.end() ? ControlState{} : it->second;
}

std::vector<int> MemoryControls::Keys() const {
    std::lock_guard lock(mutex_);
    return order_;
}

bool MemoryControls::HasControl(int id) const {
    std::lock_guard lock(mutex_);
    return controls_.count(id) != 0;
}

void MemoryControls::SetText(int id, std::string_view text) {
    std::lock_guard lock(mutex_);
    auto it = controls_.find(id);
    if (it == controls_.end()) return;
    ControlState& s = it->second;
    // A drop-down list holds no text of its own, only a selection. Text that matches no item gives
    // index -1, which clears the selection.
    if (s.kind == ControlKind::ComboBox && (s.style & kDropDownList)) {
        s.list->SetCurSel(s.list->FindStringExact(text));
        return;
    }
    // An editable combo box keeps its field in the list object, where GetText reads it; s.text is
    // left as it was.
    if (s.kind == ControlKind::ComboBox) {
        s.list->SetEditText(text);
        return;
    }
    s.text = std::string(text);
}

std::string MemoryControls::GetText(int id) const {
    std::lock_guard lock(mutex_);
    auto it = controls_.find(id);
    if (it == controls_.end()) return {};
    const ControlState& s = it->second;
    // Mirrors the cases of SetText, so that each kind is read from the place it was written to.
    if (s.kind == ControlKind::ComboBox && (s.style & kDropDownList))
        return s.list->GetText(s.list->GetCurSel());
    if (s.kind == ControlKind::ComboBox) return s.list->EditText();
    return s.text;
}

void MemoryControls::SetTextLimit(int id, int chars) {
    std::lock_guard lock(mutex_);
    if (auto it = controls_.find(id); it != controls_.end()) it->second.text_limit = chars;
}

void MemoryControls::SelectText(int id, int start, int end) {
    std::lock_guard lock(mutex_);
    auto it = controls_.find(id);
    if (it == controls_.end()) return;
    int n = static_cast<int>(it->second.text.size());
    // Offsets are bytes within the current text. With 5 bytes, start 2 and end -1 select 2 to 5,
    // and a start of 9 becomes 5. A later SetText does not adjust them.
    it->second.sel_start = std::clamp(start, 0, n);
    it->second.sel_end = end < 0 ? n : std::clamp(end, 0, n);
}

void MemoryControls::SetPasswordMask(int id, bool masked) {
    std::lock_guard lock(mutex_);
    auto it = controls_.find(id);
    // Other kinds ignore the call, so masked can be true for edit fields only, as in AddControl.
    if (it != controls_.end() && it->second.kind == ControlKind::Edit) it->second.masked = masked;
}

void MemoryControls::SetCheck(int id, bool checked) {
    std::lock_guard lock(mutex_);
    if (auto it = controls_.find(id); it != controls_.end()) it->second.checked = checked;
}

bool MemoryControls::IsChecked(int id) const {
    std::lock_guard lock(mutex_);
    auto it = controls_.find(id);
    return it != controls_.end() && it->second.checked;
}

void MemoryControls::Enable(int id, bool enabled) {
    std::lock_guard lock(mutex_);
    if (auto it = controls_.find(id); it != controls_.end()) it->second.enabled = enabled;
}

bool MemoryControls::IsEnabled(int id) const {
    std::lock_guard lock(mutex_);
    auto it = controls_.find(id);
    return it != controls_.end() && it->second.enabled;
}

void MemoryControls::Show(int id, bool visible) {
    std::lock_guard lock(mutex_);
    if (auto it = controls_.find(id); it != controls_.end()) it->second.visible = visible;
}

bool MemoryControls::IsVisible(int id) const {
    std::lock_guard lock(mutex_);
    auto it = controls_.find(id);
    return it != controls_.end() && it->second.visible;
}

void MemoryControls::SetFocus(int id) {
    std::lock_guard lock(mutex_);
    // An unknown id leaves the focus where it was. A disabled or hidden control is accepted, and
    // no focus notification goes out.
    if (controls_.count(id)) focus_ = id;
}

int MemoryControls::FocusId() const {
    std::lock_guard lock(mutex_);
    return focus_;
}

// The lock covers only the lookup, not what the caller then does with the list. The state owns the
// list, so a caller must not keep the pointer past RemoveControl or a second AddControl for the
// key.
ListBox* MemoryControls::List(int id) {
    std::lock_guard lock(mutex_);
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second.list.get();
}

void MemoryControls::SetScrollRange(int id, int min, int max) {
    std::lock_guard lock(mutex_);
    auto it = controls_.find(id);
    if (it == controls_.end()) return;
    it->second.scroll_min = min;
    it->second.scroll_max = max;
    // The position is pulled into the new range: 80 becomes 50 when the range shrinks to 0 to 50.
    // std::clamp needs its low bound no greater than its high one, so a reversed range such as 10
    // to 4 counts as 10 to 10.
    it->second.scroll_pos = std::clamp(it->second.scroll_pos, min, std::max(min, max));
}

void MemoryControls::SetScrollPos(int id, int pos) {
    std::lock_guard lock(mutex_);
    auto it = controls_.find(id);
    if (it == controls_.end()) return;
    it->second.scroll_pos =
        std::clamp(pos, it->second.scroll_min, std::max(it->second.scroll_min, it->second.scroll_max));
}

int MemoryControls::GetScrollPos(int id) const {
    std::lock_guard lock(mutex_);
    auto it = controls_.find(id);
    return it == controls_.end() ? 0 : it->second.scroll_pos;
}

void MemoryControls::SetFont(int id, const FontSpec& font) {
    std::lock_guard lock(mutex_);
    if (auto it = controls_.find(id); it != controls_.end()) it->second.font = font;
}

Rect MemoryControls::ControlRect(int id) const {
    std::lock_guard lock(mutex_);
    auto it = controls_.find(id);
    return it == controls_.end() ? Rect{} : it->second.rect;
}

void MemoryControls::MoveControl(int id, Rect r) {
    std::lock_guard lock(mutex_);
    if (auto it = controls_.find(id); it != controls_.end()) {
        r.width = std::max(0, r.width);
        r.height = std::max(0, r.height);
        it->second.rect = r;
    }
}

void MemoryControls::SetPaintProc(int id, PaintProc proc) {
    std::lock_guard lock(mutex_);
    auto it = controls_.find(id);
    // The procedure is only stored, not run. An empty one replaces the earlier one, which gives
    // the control its own painting back.
    if (it != controls_.end() && it->second.kind == ControlKind::Static) it->second.paint = std::move(proc);
}

void MemoryControls::SetAccessibleName(int id, std::string_view name) {
    std::lock_guard lock(mutex_);
    if (auto it = controls_.find(id); it != controls_.end()) it->second.accessible_name = name;
}

}  // namespace gui::memory
