#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "platform/gui/codes.h"
#include "platform/gui/qt/qt_list_box.h"
#include "qt_fixture.h"

namespace {

std::vector<std::string> Texts(const gui::ListBox& box) {
    std::vector<std::string> out;
    for (int i = 0; i < box.GetCount(); ++i) out.push_back(box.GetText(i));
    return out;
}

// Names are bytes: whatever the list shows, it gives back what it was given,
// filled in a batch or one by one, sorted or not.
TEST_F(QtTest, ListItemsKeepTheirBytes) {
    const std::string latin1 = "caf\xe9.txt";    // not UTF-8
    const std::string utf8 = "caf\xc3\xa9.txt";  // the same name in UTF-8
    for (bool sorted : {false, true}) {
        QListView widget;
        gui::qt::QtListBox box(&widget, sorted, nullptr);
        box.AddString("zeta");
        box.BeginBatch();
        for (const std::string& s : {std::string("b"), latin1, utf8, std::string("A")}) box.AddString(s);
        EXPECT_EQ(box.GetCount(), 5);
        box.EndBatch();
        box.AddString("\xff");
        std::vector<std::string> expected =
            sorted ? std::vector<std::string>{"A", "b", latin1, utf8, "zeta", "\xff"}
                   : std::vector<std::string>{"zeta", "b", latin1, utf8, "A", "\xff"};
        if (sorted) std::stable_sort(expected.begin(), expected.end(), gui::ListLess);
        EXPECT_EQ(Texts(box), expected) << (sorted ? "sorted" : "unsorted");
        EXPECT_EQ(box.GetText(box.FindStringExact(latin1)), latin1);
    }
}

// Among names equal but for case, those of a batch come first in a sorted
// list, and a name added alone comes after them.
TEST_F(QtTest, SortedListOrderAmongEqualNames) {
    QListView widget;
    gui::qt::QtListBox box(&widget, true, nullptr);
    box.AddString("abc");
    box.AddString("b");
    box.BeginBatch();
    box.AddString("ABC");
    box.AddString("B");
    box.EndBatch();
    box.AddString("Abc");
    EXPECT_EQ(Texts(box), (std::vector<std::string>{"ABC", "abc", "Abc", "B", "b"}));
}

// A name kept beside a row goes wherever sorting moves the row, in a list
// and in a combination box alike; a row added without one has none.
TEST_F(QtTest, NamesStayWithTheirRows) {
    QListView view;
    QComboBox combo;
    gui::qt::QtListBox list(&view, true, nullptr);
    gui::qt::QtComboList combo_list(&combo, true);
    for (gui::ListBox* box : {static_cast<gui::ListBox*>(&list), static_cast<gui::ListBox*>(&combo_list)}) {
        box->AddNamedString("m  \t| 2", "m ");
        box->BeginBatch();
        box->AddNamedString("z  \t| 1", "z");
        box->AddNamedString("a  \t| 3", "a  ");
        box->EndBatch();
        box->AddString("k");
        std::vector<std::string> names;
        for (int i = 0; i < box->GetCount(); ++i) names.push_back(box->GetItemName(i));
        EXPECT_EQ(names, (std::vector<std::string>{"a  ", "", "m ", "z"}));
        EXPECT_EQ(box->GetItemName(box->GetCount()), "");
    }
}

// Rows removed one by one, far more bytes of them than the rows left, and
// rows emptied and filled again: what is left keeps its bytes.
TEST_F(QtTest, RowsKeepTheirBytesThroughRemovalsAndRefills) {
    QListView view;
    gui::qt::QtListBox box(&view, false, nullptr);
    auto text = [](int i) { return "row " + std::to_string(i) + std::string(400, 'x'); };
    for (int round = 0; round < 2; ++round) {
        box.ResetContent();
        box.BeginBatch();
        for (int i = 0; i < 2000; ++i)
            box.AddShownString(text(i), "name " + std::to_string(i), "shown " + std::to_string(i));
        box.EndBatch();
        for (int i = 0; i < 1990; ++i) box.DeleteString(0);
        ASSERT_EQ(box.GetCount(), 10);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(box.GetText(i), text(1990 + i));
            EXPECT_EQ(box.GetItemName(i), "name " + std::to_string(1990 + i));
            EXPECT_EQ(box.GetShownText(i), "shown " + std::to_string(1990 + i));
        }
    }
}

void Fill(gui::ListBox& box) {
    for (const char* s : {"a", "b", "c", "d", "e"}) box.AddString(s);
}

// What the engine asks of a list's selection, in both selection modes.
TEST_F(QtTest, ListSelectionCalls) {
    {
        SCOPED_TRACE("single selection");
        QListView widget;
        gui::qt::QtListBox box(&widget, false, nullptr);
        Fill(box);
        box.SetCurSel(2);
        EXPECT_EQ(box.GetCurSel(), 2);
        EXPECT_EQ(box.GetCaretIndex(), 2);
        box.SetSel(4, true);
        EXPECT_EQ(box.GetSelItems(), std::vector<int>{4});
        EXPECT_FALSE(box.GetSel(2));
        box.SetCurSel(-1);
        EXPECT_EQ(box.GetCurSel(), -1);
        EXPECT_EQ(box.GetSelCount(), 0);
    }
    {
        SCOPED_TRACE("extended selection");
        QListView widget;
        widget.setSelectionMode(QAbstractItemView::ExtendedSelection);
        gui::qt::QtListBox box(&widget, false, nullptr);
        Fill(box);
        box.SetSel(3, true);
        box.SetSel(1, true);
        EXPECT_EQ(box.GetSelItems(), (std::vector<int>{1, 3}));
        box.SetSel(3, false);
        EXPECT_EQ(box.GetSelItems(), std::vector<int>{1});
        box.SetCaretIndex(4);
        EXPECT_EQ(box.GetCaretIndex(), 4);
        EXPECT_FALSE(box.GetSel(4)) << "the caret selects nothing";
        EXPECT_EQ(box.GetCurSel(), 4) << "the caret item is the current entry";
        box.SetSel(-1, true);
        EXPECT_EQ(box.GetSelCount(), 5);
        box.DeleteString(0);
        box.DeleteString(7);
        EXPECT_EQ(Texts(box), (std::vector<std::string>{"b", "c", "d", "e"}));
        EXPECT_EQ(box.GetSelCount(), 4);
        box.SetSel(-1, false);
        EXPECT_EQ(box.GetSelCount(), 0);
        box.SetSel(1, true);
        box.ResetContent();
        EXPECT_EQ(box.GetCount(), 0);
        EXPECT_EQ(box.GetSelCount(), 0);
        EXPECT_EQ(box.GetText(0), "");
        EXPECT_EQ(box.GetCurSel(), -1) << "an empty list has no current entry";
        Fill(box);
        EXPECT_EQ(box.GetCurSel(), 0) << "a list just filled has its first item current";
    }
}

// The user's clicks are told; the program's own changes are not.
TEST_F(QtTest, ListTellsTheUsersClicksOnly) {
    QListView widget;
    std::vector<int> told;
    gui::qt::QtListBox box(&widget, false, [&](int code) { told.push_back(code); });
    widget.resize(200, 200);
    widget.show();
    Fill(box);
    box.SetCurSel(1);
    box.SetSel(2, true);
    box.DeleteString(2);
    EXPECT_TRUE(told.empty());

    const QRect row = widget.visualRect(widget.model()->index(3, 0));
    ASSERT_TRUE(row.isValid());
    const QPointF at = row.center();
    auto send = [&](QEvent::Type type) {
        QMouseEvent e(type, at, widget.viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget.viewport(), &e);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(told, std::vector<int>{gui::kSelChange});
    EXPECT_EQ(box.GetCurSel(), 3);
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(told, (std::vector<int>{gui::kSelChange, gui::kDoubleClick}));
}

}  // namespace
