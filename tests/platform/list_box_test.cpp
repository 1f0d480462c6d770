#include <gtest/gtest.h>

#include "platform/gui/memory/memory_controls.h"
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

// An extended-selection list's current entry is its caret item, whether the
// item is selected or not; only an empty list has none.
TEST(MemoryListBox, ExtendedSelectionCurrentEntryIsTheCaretItem) {
    gui::memory::MemoryListBox box(false, true);
    EXPECT_EQ(box.GetCurSel(), -1);
    for (const char* s : {"a", "b", "c"}) box.AddString(s);
    EXPECT_EQ(box.GetCurSel(), 0);
    box.SetCaretIndex(2);
    EXPECT_EQ(box.GetSelCount(), 0);
    EXPECT_EQ(box.GetCurSel(), 2);
    box.SetSel(2, true);
    EXPECT_EQ(box.GetCurSel(), 2);
    box.ResetContent();
    EXPECT_EQ(box.GetCurSel(), -1);
}

// The field of an editable combination box holds what was typed until an
// item is chosen from its list, and then that item.
TEST(MemoryControls, AnEditableComboBoxShowsTheItemChosenLast) {
    gui::memory::MemoryControls controls;
    controls.AddControl(1, gui::ControlKind::ComboBox, 1, "", gui::kSorted, {});
    gui::ListBox* list = controls.List(1);
    list->AddString("/home");
    list->AddString("/tmp");
    controls.SetText(1, "/typed");
    EXPECT_EQ(controls.GetText(1), "/typed");
    list->ResetContent();
    EXPECT_EQ(controls.GetText(1), "/typed") << "emptying the list leaves the field";
    list->AddString("/tmp");
    list->SetCurSel(0);
    EXPECT_EQ(controls.GetText(1), "/tmp");
}
