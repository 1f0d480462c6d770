/*
 * Filters what the rules found before it reaches the RemoteListing. AddRemoteFile passes through
 * AddRemoteEntry, so the LONGDIR setting is applied to files in one place.
 */
#include "listing/listing_target.h"

#include <cstring>

#include "common/program_options.h"

void AddRemoteDirectory(ListingTarget& target, const char* name, EntryKind kind) {
    if (!name || !*name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return;
    target.listing.AddDirectory(name, kind);
}

void AddRemoteFile(ListingTarget& target, const char* name, const char* info) {
    // A null name must stop here, before it is assigned; an empty one is left to AddRemoteEntry.
    if (!name) return;
    ListingEntry entry;
    entry.name = name;
    entry.info = info;
    AddRemoteEntry(target, entry);
}

void AddRemoteEntry(ListingTarget& target, const ListingEntry& entry) {
    if (entry.name.empty()) return;
    // Without LONGDIR the list entry carries no information.
    if (entry.info && !g_options.longdir) {
        ListingEntry bare = entry;
        bare.info = nullptr;
        target.listing.AddFile(bare);
        return;
    }
    target.listing.AddFile(entry);
}
