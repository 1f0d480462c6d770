#include <gtest/gtest.h>

#include <QListView>
#include <string>
#include <vector>

#include "platform/gui/qt/qt_list_box.h"
#include "qt_fixture.h"

namespace {

std::vector<std::string> Texts(const gui::ListBox& box)
{
    std::vector<std::string> out;
    for (int i = 0; i < box.GetCount(); ++i)
        out.push_back(box.GetText(i));
    return out;
}

// Names are bytes: whatever the list shows, it gives back what it was given,
// filled in a batch or one by one, sorted or not.
TEST_F(QtTest, ListItemsKeepTheirBytes)
{
    const std::string latin1 = "caf\xe9.txt";     // not UTF-8
    const std::string utf8 = "caf\xc3\xa9.txt";   // the same name in UTF-8
    for (bool sorted : {false, true}) {
        QListView widget;
        gui::qt::QtListBox box(&widget, sorted, nullptr);
        box.AddString("zeta");
        box.BeginBatch();
        for (const std::string& s : {std::string("b"), latin1, utf8, std::string("A")})
            box.AddString(s);
        EXPECT_EQ(box.GetCount(), 5);
        box.EndBatch();
        box.AddString("\xff");
        std::vector<std::string> expected = sorted
            ? std::vector<std::string>{"A", "b", latin1, utf8, "zeta", "\xff"}
            : std::vector<std::string>{"zeta", "b", latin1, utf8, "A", "\xff"};
        if (sorted)
            std::stable_sort(expected.begin(), expected.end(), gui::ListLess);
        EXPECT_EQ(Texts(box), expected) << (sorted ? "sorted" : "unsorted");
        EXPECT_EQ(box.GetText(box.FindStringExact(latin1)), latin1);
    }
}

}  // namespace
