#pragma once
// The rows of a list box: byte strings, each shown as its text. A row is
// turned into text only when the view asks for it, so a list of many
// thousands of names fills at the cost of storing the strings.
//
// Rows may be held back: added at the end but not shown, nor counted by
// the view, until ShowHeld() shows them all in one insertion. The storage
// is kept when the rows are cleared, so that filling the list again with
// about as many rows allocates nothing.

#include <QAbstractListModel>
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/qt/row_bytes.h"

namespace gui::qt {

class ByteListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // A row: its text, the name kept beside it ("" for none) and what it
    // shows instead of its text ("" to show the text), one after the other
    // in the model's row bytes.
    class Item {
    public:
        Item(const char* bytes, std::string_view text, std::string_view name, std::string_view shown)
            : bytes_(bytes),
              text_size_(static_cast<uint32_t>(text.size())),
              name_size_(static_cast<uint32_t>(name.size())),
              shown_size_(static_cast<uint32_t>(shown.size())) {}
        std::string_view text() const { return {bytes_, text_size_}; }
        std::string_view name() const { return {bytes_ + text_size_, name_size_}; }
        std::string_view shown() const { return {bytes_ + text_size_ + name_size_, shown_size_}; }
        size_t size() const { return size_t(text_size_) + name_size_ + shown_size_; }

    private:
        const char* bytes_;
        uint32_t text_size_;
        uint32_t name_size_;
        uint32_t shown_size_;
    };

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The rows shown, and those held back after them.
    int Count() const { return shown_; }
    int Held() const { return static_cast<int>(rows_.size()) - shown_; }
    // One of the rows shown.
    std::string_view Row(int row) const { return rows_[static_cast<size_t>(row)].text(); }
    std::string_view Name(int row) const { return rows_[static_cast<size_t>(row)].name(); }
    std::string_view Shown(int row) const { return rows_[static_cast<size_t>(row)].shown(); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.begin() + shown_; }

    void Insert(int row, std::string_view text, std::string_view name, std::string_view shown);
    void Remove(int row);
    // Removes the rows shown; held ones stay held.
    void Clear();
    void Hold(std::string_view text, std::string_view name, std::string_view shown) {
        rows_.emplace_back(bytes_.Store(text, name, shown), text, name, shown);
    }
    void ShowHeld();
    // Every row, held or shown, sorted by text with less (stable, the held
    // rows first among equals) and shown.
    template <class Less>
    void SortAll(Less less);

private:
    // The rows removed one by one leave their bytes behind, which are
    // given back by storing the others anew once they are many.
    void StoreAnew();

    RowBytes bytes_;
    std::vector<Item> rows_;
    int shown_ = 0;
};

template <class Less>
void ByteListModel::SortAll(Less less) {
    beginResetModel();
    std::rotate(rows_.begin(), rows_.begin() + shown_, rows_.end());
    std::stable_sort(rows_.begin(), rows_.end(),
                     [&](const Item& a, const Item& b) { return less(a.text(), b.text()); });
    shown_ = static_cast<int>(rows_.size());
    endResetModel();
}

}  // namespace gui::qt
