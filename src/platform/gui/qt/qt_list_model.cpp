#include "platform/gui/qt/qt_list_model.h"

#include "platform/gui/qt/text_codec.h"

namespace gui::qt {

int ByteListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

QVariant ByteListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= shown_) return {};
    return ToQString(Row(index.row()));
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
