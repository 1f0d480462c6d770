/*
 * Packs the names and information texts of a listing into one string and keeps a record of
 * offsets, sizes and flags for each entry. AddDirectory and AddFile both go through Store, which
 * appends the texts. OrderFiles moves only the records, so their offsets stay good. RemoteFileAt
 * copies one file's texts out, so the copy outlives changes to the listing.
 */
#include "common/remote_listing.h"

#include <cstring>

void RemoteListing::Store(const ListingEntry& entry, Stored& stored) {
    // An offset rather than a pointer, because text_ may move as it grows.
    stored.name_at = text_.size();
    stored.name_size = static_cast<uint32_t>(entry.name.size());
    stored.kind = entry.kind;
    stored.has_size = entry.has_size;
    stored.exact_name = entry.exact_name;
    stored.size = entry.size;
    stored.time = entry.time;
    text_.append(entry.name);
    if (entry.info) {
        stored.has_info = true;
        stored.info_size = static_cast<uint32_t>(std::strlen(entry.info));
        // The extra character is the closing zero: a name "ab" at 10 with information "xyz" puts
        // the information at 12, its zero at 15 and the next name at 16.
        text_.append(entry.info, stored.info_size + 1);
    }
}

void RemoteListing::AddDirectory(std::string_view name, EntryKind kind) {
    ListingEntry entry;
    entry.name = name;
    entry.kind = kind;
    Store(entry, directories_.emplace_back());
}

void RemoteListing::AddFile(const ListingEntry& entry) { Store(entry, files_.emplace_back()); }

// Only the records named in order survive, so an index left out would drop its file; each index
// must be below FileCount().
void RemoteListing::OrderFiles(const std::vector<size_t>& order) {
    std::vector<Stored> ordered;
    ordered.reserve(order.size());
    for (size_t i : order) ordered.push_back(files_[i]);
    files_ = std::move(ordered);
}

void RemoteListing::Clear() {
    text_.clear();
    directories_.clear();
    files_.clear();
}

std::optional<RemoteEntry> RemoteFileAt(const RemoteListing& listing, int row) {
    if (row < 0 || static_cast<size_t>(row) >= listing.FileCount()) return std::nullopt;
    const ListingEntry entry = listing.File(static_cast<size_t>(row));
    RemoteEntry copy;
    copy.name = entry.name;
    copy.kind = entry.kind;
    copy.exact_name = entry.exact_name;
    if (entry.has_size) copy.size = entry.size;
    copy.time = entry.time;
    if (entry.info) copy.info = entry.info;
    return copy;
}
