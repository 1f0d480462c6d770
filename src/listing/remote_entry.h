#pragma once
// A remote directory's entries as the listing rules read them: the name
// exactly as the server sent it, what the entry is, and its size and time
// where the line gives them, beside the information text its list entry
// carries.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listing/listing_entry.h"

struct RemoteEntry {
    std::string name;
    EntryKind kind = EntryKind::kFile;
    std::optional<uint64_t> size;
    EntryTime time;
    // None when the rule supplies none ("" is supplied).
    std::optional<std::string> info;

    // The name the commands send. A rule that takes its names from fixed
    // columns leaves the column's padding after them, which belongs to no
    // file on the host.
    std::string_view CommandName() const;
};

// One listing: the directories (listing order; the directory list sorts
// them) and the files in the order of the rows of the file list, so that
// row i of that list is files[i].
struct RemoteListing {
    std::vector<RemoteEntry> directories;
    std::vector<RemoteEntry> files;
};

// The file entry at a row of the remote file list; nullptr when the
// listing has no such row.
const RemoteEntry* RemoteFileAt(const RemoteListing& listing, int row);
