/*
 * The program's ListBox operations are carried out on a QListView (QtListBox) and on a combo box
 * (QtComboList). Both keep each item's original bytes beside what is displayed, order sorted lists
 * with ListLess, and count up quiet_ while the program itself changes the content or selection, so
 * that such changes are not reported as the user's. The list view keeps its rows in a
 * ByteListModel and draws them through a delegate that handles tabs and columns. Between
 * BeginBatch and EndBatch additions skip the sorted insertion, and EndBatch puts the list in order
 * once.
 */
#include "platform/gui/qt/qt_list_box.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <algorithm>

#include "platform/gui/codes.h"
#include "platform/gui/qt/text_codec.h"
#include "platform/gui/qt/ui_thread.h"

namespace gui::qt {

namespace {

// The size is passed explicitly, so a zero byte inside the item does not cut it short.
std::string Bytes(const QVariant& v) {
    QByteArray b = v.toByteArray();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

QByteArray ToBytes(std::string_view s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// A combination box item's name beside its text, which is the user role.
constexpr int kNameRole = Qt::UserRole + 1;

// Two texts are the same when neither sorts before the other, so searching agrees with the sort
// order, including any differences ListLess disregards.
bool Same(std::string_view a, std::string_view b) { return !ListLess(a, b) && !ListLess(b, a); }

// Items with tab characters line up at tab stops every eight average
// characters, and items with a shown text in the list's columns; the row
// is as wide as the list's horizontal extent, or as the columns.
class TabbedDelegate : public QStyledItemDelegate {
public:
    // The extent is held by pointer because SetHorizontalExtent changes it later; sizeHint reads
    // the value of the moment. The pointed-to objects must outlive the delegate's use of them.
    TabbedDelegate(QObject* parent, const int* extent, const ByteListModel* model, ListColumns* columns)
        : QStyledItemDelegate(parent), extent_(extent), model_(model), columns_(columns) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        QString text = opt.text;
        // With its text emptied, the style draws only the row's background, selection and other
        // decoration; the text is drawn below, where tab stops and columns can be applied.
        opt.text.clear();
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        p->save();
        p->setFont(opt.font);
        p->setPen(opt.palette.color(
            opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
            opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // The text starts 2 pixels in from the left edge, which sizeHint adds to the width of the
        // columns.
        const QRectF rect(opt.rect.adjusted(2, 0, 0, 0));
        const int row = index.row();
        if (row < model_->Count() && !model_->Shown(row).empty()) {
            columns_->Paint(*p, rect, model_->Shown(row), *model_, opt.font);
        } else {
            QTextOption to(Qt::AlignLeft | Qt::AlignVCenter);
            to.setWrapMode(QTextOption::NoWrap);
            // An average character width of 7 puts the tab stops 56 pixels apart.
            to.setTabStopDistance(8.0 * opt.fontMetrics.averageCharWidth());
            p->drawText(rect, text, to);
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // The columns leave as much room after the last one as after the others.
        const int columns = columns_->RowWidth(*model_, option.font);
        // The widest demand wins, and 1 keeps the width positive when there is neither extent nor
        // columns. With no extent, columns of 200 pixels and an average character of 7, the row is
        // 200 + 2 + 14 = 216 wide.
        s.setWidth(
            std::max({*extent_, columns ? columns + 2 + 2 * option.fontMetrics.averageCharWidth() : 0, 1}));
        s.setHeight(option.fontMetrics.height() + 2);
        return s;
    }

private:
    const int* extent_;
    const ByteListModel* model_;
    ListColumns* columns_;
};

}  // namespace

QtListBox::QtListBox(QListView* w, bool sorted, std::function<void(int)> notify)
    : w_(w), model_(new ByteListModel(w)), sorted_(sorted) {
    // The model must be set before selectionModel() is used below: setModel gives the view a new
    // selection model, and a connection made to an earlier one would not follow.
    w_->setModel(model_);
    // Qt may then measure one row and use its size for the others. This holds because sizeHint
    // takes width and height from the list's extent, columns and font, not from the row's own
    // text.
    w_->setUniformItemSizes(true);
    w_->setItemDelegate(new TabbedDelegate(w_, &extent_, model_, &columns_));
    // Selection changes are reported only while quiet_ is zero. It is a counter rather than a
    // flag, so nested quiet sections do not end each other early.
    QObject::connect(w_->selectionModel(), &QItemSelectionModel::selectionChanged, w_, [this, notify] {
        if (!quiet_ && notify) notify(kSelChange);
    });
    QObject::connect(w_, &QAbstractItemView::doubleClicked, w_, [this, notify](const QModelIndex&) {
        if (!quiet_ && notify) notify(kDoubleClick);
    });
}

QModelIndex QtListBox::Index(int row) const { return model_->index(row); }

QItemSelectionModel& QtListBox::Selection() const { return *w_->selectionModel(); }

void QtListBox::SetCurrent(int row, QItemSelectionModel::SelectionFlags how) {
    Selection().setCurrentIndex(Index(row), how);
}

void QtListBox::ResetContent() {
    OnUi([&] {
        ++quiet_;
        model_->Clear();
        columns_.Clear();
        --quiet_;
    });
}

// The index must already lie between 0 and the row count; the callers see to that.
int QtListBox::Insert(int index, std::string_view text, std::string_view name, std::string_view shown) {
    ++quiet_;
    model_->Insert(index, text, name, shown);
    columns_.Add(shown);
    --quiet_;
    return index;
}

int QtListBox::AddString(std::string_view text) { return AddShownString(text, {}, {}); }

int QtListBox::AddShownString(std::string_view text, std::string_view name, std::string_view shown) {
    return OnUi([&] {
        int n = model_->Count();
        // A batched item is held back from the model, and the result is its place in order of
        // arrival: with 3 rows present, the second held item gets 3 + 2 - 1 = 4. In a sorted list
        // EndBatch may move it, so the index is provisional.
        if (batch_) {
            model_->Hold(text, name, shown);
            columns_.Add(shown);
            return n + model_->Held() - 1;
        }
        if (!sorted_) return Insert(n, text, name, shown);
        // upper_bound finds the place after items that compare equal, so equal texts stay in the
        // order they were added. Adding a second "b" to "a", "b", "c" gives 2.
        auto at = std::upper_bound(
            model_->begin(), model_->end(), text,
            [](std::string_view a, const ByteListModel::Item& b) { return ListLess(a, b.text()); });
        return Insert(static_cast<int>(at - model_->begin()), text, name, shown);
    });
}

std::string QtListBox::GetItemName(int index) const {
    return OnUi([&] {
        return index >= 0 && index < model_->Count() ? std::string(model_->Name(index)) : std::string();
    });
}

std::string QtListBox::GetShownText(int index) const {
    return OnUi([&] {
        return index >= 0 && index < model_->Count() ? std::string(model_->Shown(index)) : std::string();
    });
}

void QtListBox::SetColumns(std::vector<Align> columns) {
    OnUi([&] {
        // The rows need repainting only when SetAlignment returns true.
        if (columns_.SetAlignment(std::move(columns))) w_->viewport()->update();
    });
}

int QtListBox::InsertString(int index, std::string_view text) {
    return OnUi([&] {
        int n = model_->Count();
        // An index outside the list appends. The position is taken as given even in a sorted list.
        return Insert(index < 0 || index > n ? n : index, text);
    });
}

void QtListBox::DeleteString(int index) {
    OnUi([&] {
        if (index < 0 || index >= model_->Count()) return;
        ++quiet_;
        model_->Remove(index);
        columns_.Invalidate();
        --quiet_;
    });
}

int QtListBox::GetCount() const {
    // Held items count during a batch, while GetText, GetItemName and GetShownText return an empty
    // string for them until they are in the model.
    return OnUi([&] { return model_->Count() + model_->Held(); });
}

std::string QtListBox::GetText(int index) const {
    return OnUi([&] {
        return index >= 0 && index < model_->Count() ? std::string(model_->Row(index)) : std::string();
    });
}

int QtListBox::FindStringExact(std::string_view text) const {
    return OnUi([&] {
        for (int i = 0; i < model_->Count(); ++i)
            if (Same(text, model_->Row(i))) return i;
        return -1;
    });
}

void QtListBox::BeginBatch() {
    OnUi([&] {
        batch_ = true;
        // Painting stays off until EndBatch, so the two calls must be paired or the list stops
        // redrawing.
        w_->setUpdatesEnabled(false);
    });
}

void QtListBox::EndBatch() {
    OnUi([&] {
        batch_ = false;
        // Rows arrive and may move here without the user choosing anything, so selection changes
        // go unreported.
        ++quiet_;
        if (sorted_)
            model_->SortAll([](std::string_view a, std::string_view b) { return ListLess(a, b); });
        else
            model_->ShowHeld();
        --quiet_;
        w_->setUpdatesEnabled(true);
    });
}

bool QtListBox::IsMultiSelect() const {
    return OnUi([&] { return w_->selectionMode() != QAbstractItemView::SingleSelection; });
}

int QtListBox::GetCurSel() const {
    return OnUi([&] {
        // A single-selection list answers with the selected row, since Qt's current row can exist
        // without being selected. Other lists answer with the caret row.
        if (w_->selectionMode() == QAbstractItemView::SingleSelection) {
            const QModelIndexList sel = Selection().selectedIndexes();
            return sel.isEmpty() ? -1 : sel.first().row();
        }
        // Without a current row Qt gives -1, which is raised to 0; the count check then still
        // gives -1 for an empty list.
        const int caret = std::max(0, w_->currentIndex().row());
        return caret < model_->Count() ? caret : -1;
    });
}

void QtListBox::SetCurSel(int index) {
    OnUi([&] {
        ++quiet_;
        // An index out of range clears a single selection but leaves a multiple one alone, where a
        // valid index moves only the caret.
        if (index < 0 || index >= model_->Count()) {
            if (w_->selectionMode() == QAbstractItemView::SingleSelection) w_->clearSelection();
        } else if (w_->selectionMode() == QAbstractItemView::SingleSelection) {
            SetCurrent(index, QItemSelectionModel::ClearAndSelect);
        } else {
            SetCurrent(index, QItemSelectionModel::NoUpdate);
        }
        --quiet_;
    });
}

int QtListBox::GetSelCount() const {
    return OnUi([&] { return static_cast<int>(Selection().selectedIndexes().size()); });
}

std::vector<int> QtListBox::GetSelItems() const {
    return OnUi([&] {
        std::vector<int> out;
        for (const QModelIndex& i : Selection().selectedIndexes()) out.push_back(i.row());
        // Qt lists the indexes in no promised order; callers get them ascending.
        std::sort(out.begin(), out.end());
        return out;
    });
}

bool QtListBox::GetSel(int index) const {
    return OnUi([&] { return Selection().isSelected(Index(index)); });
}

void QtListBox::SetSel(int index, bool selected) {
    OnUi([&] {
        ++quiet_;
        // The index -1 stands for every row.
        if (index == -1) {
            if (selected)
                w_->selectAll();
            else
                w_->clearSelection();
        } else if (index >= 0 && index < model_->Count()) {
            // The selection model does not know the view's selection mode, so a plain Select would
            // leave the former row selected as well. ClearAndSelect keeps a single selection
            // single.
            if (w_->selectionMode() == QAbstractItemView::SingleSelection && selected)
                SetCurrent(index, QItemSelectionModel::ClearAndSelect);
            else
                Selection().select(Index(index),
                                   selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
        }
        --quiet_;
    });
}

int QtListBox::GetCaretIndex() const {
    // Unlike GetCurSel, this gives 0 for an empty list.
    return OnUi([&] { return std::max(0, w_->currentIndex().row()); });
}

void QtListBox::SetCaretIndex(int index) {
    OnUi([&] {
        ++quiet_;
        // NoUpdate moves the caret and leaves the selected rows as they are.
        SetCurrent(index, QItemSelectionModel::NoUpdate);
        --quiet_;
    });
}

int QtListBox::GetTopIndex() const {
    return OnUi([&] {
        // The row under the viewport's top left corner is the top one; an empty list has none
        // there and gives 0.
        QModelIndex i = w_->indexAt(QPoint(1, 1));
        return i.isValid() ? i.row() : 0;
    });
}

void QtListBox::SetTopIndex(int index) {
    OnUi([&] {
        if (index >= 0 && index < model_->Count())
            w_->scrollTo(Index(index), QAbstractItemView::PositionAtTop);
    });
}

void QtListBox::SetHorizontalExtent(int pixels) {
    OnUi([&] {
        extent_ = pixels;
        // Row widths come from the delegate's sizeHint, so a new layout is needed before the
        // changed extent takes effect.
        w_->doItemsLayout();
    });
}

int QtListBox::GetHorizontalExtent() const {
    return OnUi([&] { return extent_; });
}

int QtListBox::TextWidth(std::string_view text) const {
    return OnUi([&] { return QFontMetrics(w_->font()).horizontalAdvance(ToQString(text)); });
}

int QtComboList::Insert(int index, std::string_view text, std::string_view name) {
    ++quiet_;
    // Qt makes the first item put into an empty combo box current, so the earlier state is
    // remembered to undo that.
    int before = c_->currentIndex();
    // The original bytes are stored as item data because the displayed QString is a conversion;
    // GetText, searching and sorting work from the bytes.
    c_->insertItem(index, ToQString(text), ToBytes(text));
    if (!name.empty()) c_->setItemData(index, ToBytes(name), kNameRole);
    // A new item does not select itself.
    if (before == -1) c_->setCurrentIndex(-1);
    --quiet_;
    return index;
}

void QtComboList::ResetContent() {
    OnUi([&] {
        ++quiet_;
        // Clearing the box also empties its edit field, so what the user typed is saved and put
        // back.
        QString edit = c_->isEditable() ? c_->currentText() : QString();
        c_->clear();
        if (c_->isEditable()) c_->setEditText(edit);
        --quiet_;
    });
}

int QtComboList::AddString(std::string_view text) { return AddShownString(text, {}, {}); }

// A combination box shows its items' own texts.
int QtComboList::AddShownString(std::string_view text, std::string_view name, std::string_view) {
    return OnUi([&] {
        int n = c_->count();
        // During a batch even a sorted box appends, and the index returned holds only until
        // EndBatch sorts.
        if (!sorted_ || batch_) return Insert(n, text, name);
        // This binary search ends after items that compare equal. Adding "c" to "a", "c", "e"
        // first tries 1, where "c" is not less, so lo becomes 2; then 2, where "c" is less than
        // "e", so hi becomes 2, the result.
        int lo = 0, hi = n;
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            if (ListLess(text, Bytes(c_->itemData(mid))))
                hi = mid;
            else
                lo = mid + 1;
        }
        return Insert(lo, text, name);
    });
}

std::string QtComboList::GetItemName(int index) const {
    return OnUi([&] {
        return index >= 0 && index < c_->count() ? Bytes(c_->itemData(index, kNameRole)) : std::string();
    });
}

int QtComboList::InsertString(int index, std::string_view text) {
    return OnUi([&] {
        int n = c_->count();
        return Insert(index < 0 || index > n ? n : index, text);
    });
}

void QtComboList::DeleteString(int index) {
    OnUi([&] {
        ++quiet_;
        c_->removeItem(index);
        --quiet_;
    });
}

int QtComboList::GetCount() const {
    return OnUi([&] { return c_->count(); });
}

std::string QtComboList::GetText(int index) const {
    return OnUi(
        [&] { return index >= 0 && index < c_->count() ? Bytes(c_->itemData(index)) : std::string(); });
}

int QtComboList::FindStringExact(std::string_view text) const {
    return OnUi([&] {
        for (int i = 0; i < c_->count(); ++i)
            if (Same(text, Bytes(c_->itemData(i)))) return i;
        return -1;
    });
}

void QtComboList::BeginBatch() {
    OnUi([&] { batch_ = true; });
}

void QtComboList::EndBatch() {
    OnUi([&] {
        batch_ = false;
        // Unsorted items already stand where they belong, as they were appended directly.
        if (!sorted_) return;
        struct Item {
            std::string text;
            std::string name;
        };
        std::vector<Item> items;
        for (int i = 0; i < c_->count(); ++i)
            items.push_back({Bytes(c_->itemData(i)), Bytes(c_->itemData(i, kNameRole))});
        // A stable sort keeps equal texts in the order they were added, as single insertion does.
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return ListLess(a.text, b.text); });
        // The current item is remembered by its bytes, since sorting can change its index.
        std::string current =
            c_->currentIndex() >= 0 ? Bytes(c_->itemData(c_->currentIndex())) : std::string();
        // An item's text may itself be empty, so whether there was a selection is kept apart from
        // the text.
        bool had = c_->currentIndex() >= 0;
        ++quiet_;
        QString edit = c_->isEditable() ? c_->currentText() : QString();
        c_->clear();
        for (const Item& item : items) {
            c_->addItem(ToQString(item.text), ToBytes(item.text));
            if (!item.name.empty()) c_->setItemData(c_->count() - 1, ToBytes(item.name), kNameRole);
        }
        // Refilling the cleared box made its first item current; this drops that before the former
        // choice is looked up.
        c_->setCurrentIndex(-1);
        if (had)
            for (int i = 0; i < c_->count(); ++i)
                if (Bytes(c_->itemData(i)) == current) c_->setCurrentIndex(i);
        // This must follow the selection, because setCurrentIndex writes the chosen item's text
        // into the edit field.
        if (c_->isEditable()) c_->setEditText(edit);
        --quiet_;
    });
}

int QtComboList::GetCurSel() const {
    return OnUi([&] { return c_->currentIndex(); });
}

void QtComboList::SetCurSel(int index) {
    OnUi([&] {
        ++quiet_;
        // An index out of range leaves nothing selected.
        c_->setCurrentIndex(index >= 0 && index < c_->count() ? index : -1);
        --quiet_;
    });
}

// A combo box has at most one chosen item, so the multiple-selection queries are answered from
// GetCurSel.
int QtComboList::GetSelCount() const { return GetCurSel() >= 0 ? 1 : 0; }

std::vector<int> QtComboList::GetSelItems() const {
    int c = GetCurSel();
    return c >= 0 ? std::vector<int>{c} : std::vector<int>{};
}

// The first test keeps -1 from matching the -1 that GetCurSel gives when nothing is selected.
bool QtComboList::GetSel(int index) const { return index >= 0 && index == GetCurSel(); }

void QtComboList::SetSel(int index, bool selected) { SetCurSel(selected ? index : -1); }

int QtComboList::TextWidth(std::string_view text) const {
    return OnUi([&] { return QFontMetrics(c_->font()).horizontalAdvance(ToQString(text)); });
}

}  // namespace gui::qt
