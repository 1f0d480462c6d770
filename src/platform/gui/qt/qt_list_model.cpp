/*
 * Feeds rows of raw bytes to a Qt view and turns a row into text only when the view asks for it.
 * The first shown_ entries of rows_ are visible and any after them are held back, so every index
 * and count given to Qt stops at shown_. Each change to the visible rows sits between a begin and
 * an end call, which keeps attached views in step.
 */
#include "platform/gui/qt/qt_list_model.h"

#include <QStringList>

#include "platform/gui/qt/text_codec.h"

namespace gui::qt {

int ByteListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

namespace {

// What a row shows beyond its name: the rest of its text, from its first
// character that is no blank, tab or column bar.
std::string_view Information(std::string_view text, std::string_view name) {
    // Text "main.c | 120" with name "main.c" leaves " | 120" and so gives "120"; a text that does
    // not start with the name gives nothing.
    if (name.empty() || text.substr(0, name.size()) != name) return {};
    text.remove_prefix(name.size());
    const size_t start = text.find_first_not_of(" \t|");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

}  // namespace

QVariant ByteListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown_) return {};
    const Item& item = rows_[static_cast<size_t>(index.row())];
    const std::string_view shown = item.shown();
    switch (role) {
    case Qt::DisplayRole: return ToQString(shown.empty() ? item.text() : shown);
    // A screen reader says the entry's name, and its information apart: a
    // row shown in columns is named by its first, and the others describe it.
    case Qt::AccessibleTextRole: {
        if (!item.name().empty()) return ToQString(item.name());
        if (shown.empty()) return {};
        return ToQString(shown.substr(0, shown.find('\t')));
    }
    case Qt::AccessibleDescriptionRole: {
        if (shown.empty()) return ToQString(Information(item.text(), item.name()));
        const size_t tab = shown.find('\t');
        if (tab == std::string_view::npos) return {};
        QStringList fields = ToQString(shown.substr(tab + 1)).split(QLatin1Char('\t'));
        // Empty columns are dropped, so "a\t5\t\tx" is described as "5, x".
        fields.removeAll(QString());
        return fields.join(QLatin1String(", "));
    }
    default: return {};
    }
}

void ByteListModel::Insert(int row, std::string_view text, std::string_view name, std::string_view shown) {
    beginInsertRows(QModelIndex(), row, row);
    rows_.insert(rows_.begin() + row, Item(bytes_.Store(text, name, shown), text, name, shown));
    ++shown_;
    endInsertRows();
}

void ByteListModel::Remove(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    // The size is read from the row, so this has to come before the erase.
    bytes_.Release(rows_[static_cast<size_t>(row)].size());
    rows_.erase(rows_.begin() + row);
    --shown_;
    if (bytes_.Wasteful()) StoreAnew();
    endRemoveRows();
}

void ByteListModel::Clear() {
    beginResetModel();
    for (int row = 0; row < shown_; ++row) bytes_.Release(rows_[static_cast<size_t>(row)].size());
    rows_.erase(rows_.begin(), rows_.begin() + shown_);
    shown_ = 0;
    // Held rows still point into bytes_, so the storage is reset only when none are left.
    if (rows_.empty())
        bytes_.Reset();
    else if (bytes_.Wasteful())
        StoreAnew();
    endResetModel();
}

// Items point into bytes_, so the old storage must last until every row is copied. The move must
// leave the copied bytes at their addresses.
void ByteListModel::StoreAnew() {
    RowBytes fresh;
    for (Item& item : rows_)
        item =
            Item(fresh.Store(item.text(), item.name(), item.shown()), item.text(), item.name(), item.shown());
    bytes_ = std::move(fresh);
}

void ByteListModel::ShowHeld() {
    if (Held() == 0) return;
    // The last row is inclusive: with 3 shown of 5 stored, rows 3 to 4 are inserted.
    beginInsertRows(QModelIndex(), shown_, static_cast<int>(rows_.size()) - 1);
    shown_ = static_cast<int>(rows_.size());
    endInsertRows();
}

}  // namespace gui::qt
