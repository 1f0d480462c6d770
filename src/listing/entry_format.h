#pragma once
// The one formatter of file-list items: from an entry, the text the list
// keeps and, for an entry with a size or a time, the columns it shows.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/listing_entry.h"
#include "common/remote_listing.h"
#include "platform/gui/list_box.h"

// The separator between a file-list entry's name and its information.
inline constexpr std::string_view kInfoSeparator = "\t| ";

// The most characters a file-list entry holds, unless its name alone takes
// more: the name is never cut, only the information.
inline constexpr size_t kEntryChars = 199;
// The length a name is padded to before the information separator.
inline constexpr size_t kNamePadChars = 12;

struct EntryTexts {
    // The name, or with LONGDIR and information supplied the name padded
    // to 12 characters, "\t| " and as much of the information as keeps the
    // text within kEntryChars. Commands take the name back from it.
    std::string text;
    // With LONGDIR, for an entry whose size or time is known, what the list
    // shows: name, size in groups of three digits and date as YYYY-MM-DD
    // HH:MM (or YYYY-MM-DD), separated by tabs; "" otherwise.
    std::string shown;
};

// How the columns after the name line up: the size on the right, the date
// on the left.
inline const std::vector<gui::ListBox::Align> kEntryColumns = {gui::ListBox::Align::kRight,
                                                               gui::ListBox::Align::kLeft};

// Makes both texts into out, whose buffers are kept from the entry before.
void FormatEntry(const ListingEntry& entry, bool longdir, EntryTexts& out);
// The same for an entry whose information's length is known: info_size is
// that length, or any count from kEntryChars up for a longer one (0
// without information). Returns out.text.
std::string_view FormatEntry(const ListingEntry& entry, size_t info_size, bool longdir, EntryTexts& out);

// The same for a file of a remote listing; returns the text, which is the
// entry's name in the listing (and out.text left as it was) when the text
// is the name alone: a large listing then fills its list without a copy.
inline std::string_view FormatEntry(const RemoteListing& listing, size_t file, bool longdir, EntryTexts& out) {
    const ListingEntry entry = listing.File(file);
    if (!longdir || (!entry.info && !entry.has_size && !entry.time.Known())) {
        out.shown.clear();
        return entry.name;
    }
    return FormatEntry(entry, listing.FileInfoSize(file), longdir, out);
}

// The size in a shown text; none when it shows no size.
std::optional<uint64_t> ShownSize(std::string_view shown);
