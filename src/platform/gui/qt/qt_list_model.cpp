#include "platform/gui/qt/qt_list_model.h"

#include "platform/gui/qt/text_codec.h"

namespace gui::qt {

int ByteListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

namespace {

// What a row shows beyond its name: the rest of its text, from its first
// character that is no blank, tab or column bar.
std::string_view Information(std::string_view text, std::string_view name) {
    if (name.empty() || text.substr(0, name.size()) != name) return {};
    text.remove_prefix(name.size());
    const size_t start = text.find_first_not_of(" \t|");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

}  // namespace

QVariant ByteListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown_) return {};
    const Item& item = rows_[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return ToQString(item.text);
    // A screen reader says the entry's name, and its information apart.
    case Qt::AccessibleTextRole: return ToQString(item.name.empty() ? item.text : item.name);
    case Qt::AccessibleDescriptionRole: return ToQString(Information(item.text, item.name));
    default: return {};
    }
}

void ByteListModel::Insert(int row, Item item) {
    beginInsertRows(QModelIndex(), row, row);
    rows_.insert(rows_.begin() + row, std::move(item));
    ++shown_;
    endInsertRows();
}

void ByteListModel::Remove(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    rows_.erase(rows_.begin() + row);
    --shown_;
    endRemoveRows();
}

void ByteListModel::Clear() {
    beginResetModel();
    rows_.erase(rows_.begin(), rows_.begin() + shown_);
    shown_ = 0;
    endResetModel();
}

void ByteListModel::ShowHeld() {
    if (Held() == 0) return;
    beginInsertRows(QModelIndex(), shown_, static_cast<int>(rows_.size()) - 1);
    shown_ = static_cast<int>(rows_.size());
    endInsertRows();
}

}  // namespace gui::qt
