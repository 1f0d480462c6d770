#pragma once
// The two remote lists a listing fills, and the operations that add to them.

#include <cstddef>

#include "listing/entry_format.h"
#include "listing/entry_time.h"
#include "listing/listing_entry.h"
#include "platform/gui/list_box.h"

// The main window's remote directory list (sorted) and remote file list,
// and the horizontal dialog base unit of its layout.
struct RemoteLists {
    gui::ListBox* dirs = nullptr;
    gui::ListBox* files = nullptr;
    int dialog_unit_x = 0;
};

// One parse in progress: the lists, the number of characters of the
// longest file entry added so far, the years of the dates listed without
// one, and the texts of the entry being added.
struct ListingTarget {
    RemoteLists lists;
    size_t longest = 0;
    RecentYears recent_years;
    EntryTexts texts;
};

// Adds a directory name; a missing or empty name, "." and ".." add nothing.
void AddRemoteDirectory(ListingTarget& target, const char* name);

// Adds a file entry: the name, or with LONGDIR and information supplied
// (nullptr = none; "" counts as supplied) the name padded to 12 characters,
// the separator "\t| " and the information, as much of it as keeps the entry
// within kEntryChars.
void AddRemoteFile(ListingTarget& target, const char* name, const char* info);

// The same for an entry whose size and time the rule read: with LONGDIR the
// list shows them in columns (FormatEntry).
void AddRemoteEntry(ListingTarget& target, const ListingEntry& entry);
