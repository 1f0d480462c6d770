#include "listing/listing_target.h"

#include <cstring>

#include "common/program_options.h"

namespace {

// The next entry of a kind, in the room of the previous read's entry
// there when there is one: a large directory listed again then costs no
// allocation for the names and texts that fit their old room.
RemoteEntry& NextEntry(std::vector<RemoteEntry>& entries, size_t& added) {
    if (added == entries.size()) entries.emplace_back();
    return entries[added++];
}

}  // namespace

void EndListing(ListingTarget& target) {
    target.listing.directories.resize(target.directories);
    target.listing.files.resize(target.files);
}

void AddRemoteDirectory(ListingTarget& target, const char* name, EntryKind kind) {
    if (!name || !*name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return;
    RemoteEntry& entry = NextEntry(target.listing.directories, target.directories);
    entry.name.assign(name);
    entry.kind = kind;
    entry.size.reset();
    entry.time = {};
    entry.info.reset();
}

void AddRemoteFile(ListingTarget& target, const char* name, const char* info) {
    if (!name) return;
    ListingEntry entry;
    entry.name = name;
    entry.info = info;
    AddRemoteEntry(target, entry);
}

void AddRemoteEntry(ListingTarget& target, const ListingEntry& entry) {
    if (entry.name.empty()) return;
    RemoteEntry& added = NextEntry(target.listing.files, target.files);
    added.name.assign(entry.name);
    added.kind = entry.kind;
    added.size = entry.has_size ? std::optional<uint64_t>(entry.size) : std::nullopt;
    added.time = entry.time;
    // Without LONGDIR the list entry carries no information.
    if (entry.info && g_options.longdir) {
        if (!added.info) added.info.emplace();
        added.info->assign(entry.info);
    } else {
        added.info.reset();
    }
}
