#pragma once
// The ListBox operations on a QListWidget and on the list of a QComboBox.
// An item whose shown text would not give its bytes back keeps a copy of
// them (Qt::UserRole), so a name always comes back as it was given.
// Changes made through these calls send no notifications.

#include <QComboBox>
#include <QListWidget>
#include <functional>

#include "platform/gui/list_box.h"

namespace gui::qt {

class QtListBox : public ListBox {
public:
    // notify(code) reports the user's selection changes and double-clicks.
    QtListBox(QListWidget* w, bool sorted, std::function<void(int)> notify);

    void ResetContent() override;
    int AddString(std::string_view text) override;
    int InsertString(int index, std::string_view text) override;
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
    int Insert(int index, std::string_view text);
    QListWidget* w_;
    bool sorted_;
    bool batch_ = false;
    // Items added during a batch, put into the widget at its end in one
    // insertion: one model change instead of one per item.
    std::vector<std::string> pending_;
    int quiet_ = 0;
    int extent_ = 0;
};

class QtComboList : public ListBox {
public:
    QtComboList(QComboBox* c, bool sorted) : c_(c), sorted_(sorted) {}

    void ResetContent() override;
    int AddString(std::string_view text) override;
    int InsertString(int index, std::string_view text) override;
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
    int Insert(int index, std::string_view text);
    QComboBox* c_;
    bool sorted_;
    bool batch_ = false;
    int quiet_ = 0;
};

}  // namespace gui::qt
