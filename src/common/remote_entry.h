#pragma once
// A remote directory's entry as the listing rules read it: the name
// exactly as the server sent it, what the entry is, and its size and time
// where the line gives them, beside the information text its list entry
// carries. It owns its texts, so a selection keeps it past the listing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/listing_entry.h"

struct RemoteEntry {
    std::string name;
    EntryKind kind = EntryKind::kFile;
    std::optional<uint64_t> size;
    EntryTime time;
    // None when the rule supplies none ("" is supplied).
    std::optional<std::string> info;
    // Blanks at the end of the name are part of it (see ListingEntry).
    bool exact_name = false;

    std::string_view CommandName() const;
};

// The name the commands send. A rule that takes its names from fixed
// columns leaves the column's padding after them, which belongs to no
// file on the host.
std::string_view CommandName(std::string_view name);
