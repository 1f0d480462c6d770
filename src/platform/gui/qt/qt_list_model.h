#pragma once
// The rows of a list box: byte strings, each shown as its text. A row is
// turned into text only when the view asks for it, so a list of many
// thousands of names fills at the cost of moving the strings in.

#include <QAbstractListModel>
#include <string>
#include <vector>

namespace gui::qt {

class ByteListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int Count() const { return static_cast<int>(rows_.size()); }
    const std::string& Row(int row) const { return rows_[static_cast<size_t>(row)]; }
    const std::vector<std::string>& Rows() const { return rows_; }

    void Insert(int row, std::string text);
    void Remove(int row);
    // Adds the rows at the end in one insertion.
    void Append(std::vector<std::string> rows);
    // Every row replaced at once; selection and current row are cleared.
    void Replace(std::vector<std::string> rows);

private:
    std::vector<std::string> rows_;
};

}  // namespace gui::qt
