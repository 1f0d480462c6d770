#include <gtest/gtest.h>

#include "platform/gui/memory/memory_list_box.h"

TEST(MemoryListBox, SortedListFoldsAsciiCaseAndSortsABatchOnce) {
    gui::memory::MemoryListBox box(true);
    box.AddString("beta");
    box.AddString("Alpha");
    box.BeginBatch();
    box.AddString("_under");
    box.AddString("Zed");
    box.AddString("a");
    box.EndBatch();
    EXPECT_EQ(box.Items(), (std::vector<std::string>{"_under", "a", "Alpha", "beta", "Zed"}));
}
