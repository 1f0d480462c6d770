#pragma once
// The ListBox operations on a QListView and on the list of a QComboBox.
// The rows are kept as the bytes they were given, so a name always comes
// back as it was given, whatever the list shows. Changes made through
// these calls send no notifications.

#include <QComboBox>
#include <QItemSelectionModel>
#include <QListView>
#include <functional>

#include "platform/gui/list_box.h"
#include "platform/gui/qt/qt_list_columns.h"
#include "platform/gui/qt/qt_list_model.h"

namespace gui::qt {

class QtListBox : public ListBox {
public:
    // notify(code) reports the user's selection changes and double-clicks.
    QtListBox(QListView* w, bool sorted, std::function<void(int)> notify);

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
    bool IsMultiSelect() const override;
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

private:
    int Insert(int index, std::string_view text, std::string_view name = {}, std::string_view shown = {});
    QModelIndex Index(int row) const;
    QItemSelectionModel& Selection() const;
    void SetCurrent(int row, QItemSelectionModel::SelectionFlags how);
    QListView* w_;
    ByteListModel* model_;  // owned by the view
    bool sorted_;
    // Items added during a batch are held back in the model and shown at
    // its end in one insertion: one model change instead of one per item.
    bool batch_ = false;
    int quiet_ = 0;
    int extent_ = 0;
    ListColumns columns_;
};

class QtComboList : public ListBox {
public:
    QtComboList(QComboBox* c, bool sorted) : c_(c), sorted_(sorted) {}

    void ResetContent() override;
    int AddString(std::string_view text) override;
    int InsertString(int index, std::string_view text) override;
    int AddShownString(std::string_view text, std::string_view name, std::string_view shown) override;
    std::string GetItemName(int index) const override;
    std::string GetShownText(int index) const override { return {}; }
    void SetColumns(std::vector<Align> columns) override {}
    void DeleteString(int index) override;
    int GetCount() const override;
    std::string GetText(int index) const override;
    int FindStringExact(std::string_view text) const override;
    void BeginBatch() override;
    void EndBatch() override;
    bool IsSorted() const override { return sorted_; }
    bool IsMultiSelect() const override { return false; }
    int GetCurSel() const override;
    void SetCurSel(int index) override;
    int GetSelCount() const override;
    std::vector<int> GetSelItems() const override;
    bool GetSel(int index) const override;
    void SetSel(int index, bool selected) override;
    int GetCaretIndex() const override { return GetCurSel(); }
    void SetCaretIndex(int index) override {}
    int GetTopIndex() const override { return 0; }
    void SetTopIndex(int index) override {}
    void SetHorizontalExtent(int pixels) override {}
    int GetHorizontalExtent() const override { return 0; }
    int TextWidth(std::string_view text) const override;

    bool Quiet() const { return quiet_ > 0; }

private:
    int Insert(int index, std::string_view text, std::string_view name = {});
    QComboBox* c_;
    bool sorted_;
    bool batch_ = false;
    int quiet_ = 0;
};

}  // namespace gui::qt
