/*
 * Items live in one vector guarded by mutex_, and a position in that vector is the index callers
 * use. Single selection is kept in cur_sel_, while multiple selection is a mark inside each item,
 * so most queries first ask multi_ which of the two applies. A sorted list finds the place for
 * each added item, except between BeginBatch and EndBatch, when items are appended and then sorted
 * once.
 */
#include "platform/gui/memory/memory_list_box.h"

#include <algorithm>

namespace gui::memory {

// Clears the items with their selection marks and the positions. Columns, extent, edit text and an
// open batch stay as they are.
void MemoryListBox::ResetContent() {
    std::lock_guard lock(mutex_);
    items_.clear();
    cur_sel_ = -1;
    caret_ = 0;
    top_ = 0;
}

int MemoryListBox::AddString(std::string_view text) { return AddNamedString(text, {}); }

int MemoryListBox::AddShownString(std::string_view text, std::string_view name, std::string_view shown) {
    std::lock_guard lock(mutex_);
    Item item{std::string(text), std::string(name), std::string(shown)};
    // During a batch the returned index is only the place at the end; EndBatch may move the item.
    if (!sorted_ || batch_) {
        items_.push_back(std::move(item));
        return static_cast<int>(items_.size()) - 1;
    }
    // upper_bound puts a new item after those that rank equal, so equals keep the order they were
    // added in. If ListLess ranks the list as a, b, b, c, another b lands at index 3.
    auto at = std::upper_bound(items_.begin(), items_.end(), text,
                               [](std::string_view t, const Item& i) { return ListLess(t, i.text); });
    at = items_.insert(at, std::move(item));
    return static_cast<int>(at - items_.begin());
}

int MemoryListBox::InsertString(int index, std::string_view text) {
    std::lock_guard lock(mutex_);
    // An index outside the list, such as -1, means append. The place is taken as given even in a
    // sorted list.
    if (index < 0 || index > static_cast<int>(items_.size())) index = static_cast<int>(items_.size());
    items_.insert(items_.begin() + index, Item{std::string(text)});
    return index;
}

void MemoryListBox::DeleteString(int index) {
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    items_.erase(items_.begin() + index);
    // The selection follows its item: with 3 selected, deleting 1 makes it 2, and deleting 3
    // itself leaves none. Marks of a multiple selection sit in the items and need no adjusting.
    if (cur_sel_ == index)
        cur_sel_ = -1;
    else if (cur_sel_ > index)
        --cur_sel_;
}

int MemoryListBox::GetCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(items_.size());
}

std::string MemoryListBox::GetText(int index) const {
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<int>(items_.size())) return {};
    return items_[index].text;
}

std::string MemoryListBox::GetItemName(int index) const {
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<int>(items_.size())) return {};
    return items_[index].name;
}

// Gives the stored shown text alone, so the result is empty for an item without one; ShownItems
// falls back to the text instead.
std::string MemoryListBox::GetShownText(int index) const {
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<int>(items_.size())) return {};
    return items_[index].shown;
}

void MemoryListBox::SetColumns(std::vector<Align> columns) {
    std::lock_guard lock(mutex_);
    columns_ = std::move(columns);
}

std::vector<ListBox::Align> MemoryListBox::Columns() const {
    std::lock_guard lock(mutex_);
    return columns_;
}

int MemoryListBox::FindStringExact(std::string_view text) const {
    std::lock_guard lock(mutex_);
    // Two texts match when ListLess puts neither before the other. The linear search does not rely
    // on order, so it also works in the middle of a batch and in unsorted lists; the first match
    // wins.
    for (size_t i = 0; i < items_.size(); ++i)
        if (!ListLess(text, items_[i].text) && !ListLess(items_[i].text, text)) return static_cast<int>(i);
    return -1;
}

void MemoryListBox::BeginBatch() {
    std::lock_guard lock(mutex_);
    batch_ = true;
}

void MemoryListBox::EndBatch() {
    std::lock_guard lock(mutex_);
    batch_ = false;
    // The stable sort leaves equals in the order they were added, as single additions do.
    if (sorted_)
        std::stable_sort(items_.begin(), items_.end(),
                         [](const Item& a, const Item& b) { return ListLess(a.text, b.text); });
}

int MemoryListBox::GetCurSel() const {
    std::lock_guard lock(mutex_);
    // With multiple selection the caret stands for the current item, marked or not. The range
    // check matters because the caret is 0 in an empty list, which must give -1.
    if (multi_) return caret_ >= 0 && caret_ < static_cast<int>(items_.size()) ? caret_ : -1;
    return cur_sel_;
}

// An index outside the list clears the selection and the edit text but leaves the caret. With
// multiple selection this moves the caret and changes no marks.
void MemoryListBox::SetCurSel(int index) {
    std::lock_guard lock(mutex_);
    if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
    cur_sel_ = index;
    if (index >= 0) caret_ = index;
    edit_text_ = index >= 0 ? items_[index].text : std::string();
}

int MemoryListBox::GetSelCount() const {
    std::lock_guard lock(mutex_);
    if (!multi_) return cur_sel_ >= 0 ? 1 : 0;
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; }));
}

std::vector<int> MemoryListBox::GetSelItems() const {
    std::lock_guard lock(mutex_);
    std::vector<int> out;
    if (!multi_) {
        if (cur_sel_ >= 0) out.push_back(cur_sel_);
        return out;
    }
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].selected) out.push_back(static_cast<int>(i));
    return out;
}

bool MemoryListBox::GetSel(int index) const {
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<int>(items_.size())) return false;
    return multi_ ? items_[index].selected : index == cur_sel_;
}

void MemoryListBox::SetSel(int index, bool selected) {
    std::lock_guard lock(mutex_);
    if (!multi_) {
        // Unlike SetCurSel, this leaves the caret and the edit text alone.
        if (index >= 0 && index < static_cast<int>(items_.size())) cur_sel_ = selected ? index : -1;
        return;
    }
    // Index -1 addresses all items at once and keeps the caret where it is.
    if (index == -1) {
        for (auto& i : items_) i.selected = selected;
    } else if (index >= 0 && index < static_cast<int>(items_.size())) {
        items_[index].selected = selected;
        caret_ = index;
    }
}

int MemoryListBox::GetCaretIndex() const {
    std::lock_guard lock(mutex_);
    return caret_;
}

void MemoryListBox::SetCaretIndex(int index) {
    std::lock_guard lock(mutex_);
    // Stored unchecked; GetCurSel does the range check when it reads the caret.
    caret_ = index;
}

int MemoryListBox::GetTopIndex() const {
    std::lock_guard lock(mutex_);
    return top_;
}

void MemoryListBox::SetTopIndex(int index) {
    std::lock_guard lock(mutex_);
    top_ = index;
}

void MemoryListBox::SetHorizontalExtent(int pixels) {
    std::lock_guard lock(mutex_);
    extent_ = pixels;
}

int MemoryListBox::GetHorizontalExtent() const {
    std::lock_guard lock(mutex_);
    return extent_;
}

int MemoryListBox::TextWidth(std::string_view text) const {
    // Counts bytes, not glyphs: at the default width of 8, "abc" is 24 wide. No lock is needed, as
    // char_width_ is set only in the constructor.
    return static_cast<int>(text.size()) * char_width_;
}

std::vector<std::string> MemoryListBox::Items() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(items_.size());
    for (auto& i : items_) out.push_back(i.text);
    return out;
}

std::string MemoryListBox::EditText() const {
    std::lock_guard lock(mutex_);
    return edit_text_;
}

void MemoryListBox::SetEditText(std::string_view text) {
    std::lock_guard lock(mutex_);
    edit_text_ = std::string(text);
}

std::vector<std::string> MemoryListBox::ShownItems() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(items_.size());
    for (auto& i : items_) out.push_back(i.shown.empty() ? i.text : i.shown);
    return out;
}

}  // namespace gui::memory
