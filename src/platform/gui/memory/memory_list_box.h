#pragma once
// An in-memory list box for tests and the command-line tools. Thread-safe.

#include <mutex>

#include "platform/gui/list_box.h"

namespace gui::memory {

class MemoryListBox : public ListBox {
public:
    explicit MemoryListBox(bool sorted = false, bool multi_select = false, int char_width = 8)
        : sorted_(sorted), multi_(multi_select), char_width_(char_width) {}

    void ResetContent() override;
    int AddString(std::string_view text) override;
    int InsertString(int index, std::string_view text) override;
    int AddShownString(std::string_view text, std::string_view name, std::string_view shown) override;
    std::string GetItemName(int index) const override;
    std::string GetShownText(int index) const override;
    void SetColumns(std::vector<Align> columns) override;
    void DeleteString(int index) override;
    int GetCount() const override;
    std::string GetText(int index) const override;
    int FindStringExact(std::string_view text) const override;
    void BeginBatch() override;
    void EndBatch() override;
    bool IsSorted() const override { return sorted_; }
    bool IsMultiSelect() const override { return multi_; }
    int GetCurSel() const override;
    void SetCurSel(int index) override;
    int GetSelCount() const override;
    std::vector<int> GetSelItems() const override;
    bool GetSel(int index) const override;
    void SetSel(int index, bool selected) override;
    int GetCaretIndex() const override;
    void SetCaretIndex(int index) override;
    int GetTopIndex() const override;
    void SetTopIndex(int index) override;
    void SetHorizontalExtent(int pixels) override;
    int GetHorizontalExtent() const override;
    int TextWidth(std::string_view text) const override;

    std::vector<std::string> Items() const;
    // The edit field of an editable combination box: what is typed or set,
    // and the item selected last, as the field shows the choice.
    std::string EditText() const;
    void SetEditText(std::string_view text);
    // What each item shows: its shown text, or its text when it has none.
    std::vector<std::string> ShownItems() const;
    std::vector<Align> Columns() const;

private:
    struct Item {
        std::string text;
        std::string name;
        std::string shown;
        bool selected = false;
    };
    mutable std::mutex mutex_;
    std::vector<Item> items_;
    bool sorted_;
    bool multi_;
    int char_width_;
    bool batch_ = false;
    int cur_sel_ = -1;
    int caret_ = 0;
    int top_ = 0;
    int extent_ = 0;
    std::string edit_text_;
    std::vector<Align> columns_;
};

}  // namespace gui::memory
