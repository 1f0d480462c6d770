#pragma once
// The two remote lists a listing fills, and the operations that add to them.

#include <cstddef>

#include "platform/gui/list_box.h"

// The main window's remote directory list (sorted) and remote file list,
// and the horizontal dialog base unit of its layout.
struct RemoteLists {
    gui::ListBox* dirs = nullptr;
    gui::ListBox* files = nullptr;
    int dialog_unit_x = 0;
};

// One parse in progress: the lists and the number of characters of the
// longest file entry added so far.
struct ListingTarget {
    RemoteLists lists;
    size_t longest = 0;
};

// The most characters a file-list entry holds, unless its name alone takes
// more: the name is never cut, only the information.
inline constexpr size_t kEntryChars = 199;
// The length a name is padded to before the information separator.
inline constexpr size_t kNamePadChars = 12;

// Adds a directory name; a missing or empty name, "." and ".." add nothing.
void AddRemoteDirectory(ListingTarget& target, const char* name);

// Adds a file entry: the name, or with LONGDIR and information supplied
// (nullptr = none; "" counts as supplied) the name padded to 12 characters,
// the separator "\t| " and the information, as much of it as keeps the entry
// within kEntryChars.
void AddRemoteFile(ListingTarget& target, const char* name, const char* info);
