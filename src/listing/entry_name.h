#pragma once
// The bare file name of a file-list entry, on either side.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "listing/entry_format.h"
#include "platform/gui/list_box.h"

// The entry's text up to the first information separator, without
// trailing blanks, tabs, CR and LF; "" when the position holds no item.
std::string EntryName(const gui::ListBox* list, int position);

// A local file-list entry's name exactly: the name kept beside the row, or
// for a row added with none its text up to the first separator. A local
// name's own trailing blanks belong to it.
std::string LocalEntryName(const gui::ListBox* list, int position);

// The size of a file-list entry, on either side, as the list shows it in
// its columns (with LONGDIR, where the listing gives a size); none where it
// shows no size.
std::optional<uint64_t> EntrySize(const gui::ListBox* list, int position);
