#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QListView>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gui/qt/qt_list_box.h"
#include "qt_fixture.h"

namespace {

using Align = gui::ListBox::Align;

// A row's runs of ink (the dark text, not the light frame of the current
// row), left to right, as [first, last] pixel columns; blanks narrower
// than a column gap stay inside a run.
std::vector<std::pair<int, int>> InkRuns(const QImage& image, const QRect& row, int gap) {
    std::vector<std::pair<int, int>> runs;
    for (int x = row.left(); x <= row.right() && x < image.width(); ++x) {
        bool ink = false;
        for (int y = row.top(); y <= row.bottom() && !ink; ++y) ink = qGray(image.pixel(x, y)) < 128;
        if (!ink) continue;
        if (!runs.empty() && x - runs.back().second <= gap)
            runs.back().second = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

// Whether the rows' sizes end at one column and their dates start at one,
// with no name running into its size.
void ExpectAligned(QListView& view, const std::string& context) {
    SCOPED_TRACE(context);
    view.resize(900, 200);
    view.show();
    QApplication::processEvents();
    const QImage image = view.viewport()->grab().toImage();
    const int gap = QFontMetrics(view.font()).averageCharWidth() * 3 / 2;
    std::vector<std::vector<std::pair<int, int>>> rows;
    for (int r = 0; r < view.model()->rowCount(); ++r) {
        rows.push_back(InkRuns(image, view.visualRect(view.model()->index(r, 0)), gap));
        ASSERT_EQ(rows.back().size(), 3u) << "row " << r << ": name, size and date apart";
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        EXPECT_NEAR(rows[r][1].second, rows[0][1].second, 1)
            << "the size of row " << r << " ends where the others do";
        EXPECT_NEAR(rows[r][2].first, rows[0][2].first, 1)
            << "the date of row " << r << " starts where the others do";
    }
    for (const auto& row : rows) EXPECT_LT(row[0].second + gap, row[1].first) << "a name runs into its size";
}

// The widest name is not the one with the most characters, and a row added
// after the list was laid out (one of other characters than ASCII, then a
// longer one), or a new font, moves the columns.
TEST_F(QtTest, ShownFieldsLineUpInColumns) {
    QListView view;
    gui::qt::QtListBox box(&view, true, nullptr);
    box.SetColumns({Align::kRight, Align::kLeft});
    view.setFont(QApplication::font());
    box.BeginBatch();
    box.AddShownString("iiiiiiiiii", "", "iiiiiiiiii\t5\t2025-01-01 10:00");
    box.AddShownString("WWWWWWWW", "", "WWWWWWWW\t123,456\t2025-01-02");
    box.AddShownString("mid name", "", "mid name\t77\t1995-12-31 23:59");
    box.EndBatch();
    ExpectAligned(view, "filled in a batch");

    std::string ae;
    for (int i = 0; i < 14; ++i) ae += "\xc3\x86";
    box.AddShownString(ae, "", ae + "\t8\t2025-03-03 03:03");
    ExpectAligned(view, "fourteen \xc3\x86 added alone");

    box.AddShownString("a name much longer than the others", "",
                       "a name much longer than the others\t1\t2025-02-02");
    ExpectAligned(view, "a longer name added alone");

    QFont big = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    big.setPointSize(big.pointSize() * 2);
    view.setFont(big);
    ExpectAligned(view, "in a larger fixed font");
}

// Rows that show columns keep their own text for sorting, finding and
// giving back; what a reader of the screen hears is the name, the rest
// its description.
TEST_F(QtTest, ShownRowsKeepTheirTextAndName) {
    QListView view;
    gui::qt::QtListBox box(&view, true, nullptr);
    box.BeginBatch();
    box.AddShownString("b   \t| text b", "", "b\t2\t2025-01-02");
    box.AddShownString("a   \t| text a", "a ", "a \t\t2025-01-01");
    box.AddString("c");
    box.EndBatch();

    ASSERT_EQ(box.GetCount(), 3);
    EXPECT_EQ(box.GetText(0), "a   \t| text a");
    EXPECT_EQ(box.GetItemName(0), "a ");
    EXPECT_EQ(box.GetShownText(1), "b\t2\t2025-01-02");
    EXPECT_EQ(box.GetShownText(2), "");
    EXPECT_EQ(box.FindStringExact("b   \t| text b"), 1);

    QAbstractItemModel& model = *view.model();
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString(), "b\t2\t2025-01-02");
    EXPECT_EQ(model.data(model.index(1, 0), Qt::AccessibleTextRole).toString(), "b");
    EXPECT_EQ(model.data(model.index(1, 0), Qt::AccessibleDescriptionRole).toString(), "2, 2025-01-02");
    EXPECT_EQ(model.data(model.index(0, 0), Qt::AccessibleDescriptionRole).toString(), "2025-01-01")
        << "an empty field is left out";
    EXPECT_EQ(model.data(model.index(2, 0), Qt::DisplayRole).toString(), "c");
    EXPECT_FALSE(model.data(model.index(2, 0), Qt::AccessibleTextRole).isValid()) << "named by what it shows";
}

}  // namespace
