#pragma once
// The listing a parse builds, and the operations the rules add to it with.

#include "listing/entry_time.h"
#include "listing/listing_entry.h"
#include "listing/remote_entry.h"

// One parse in progress: the listing it adds to, the years of the dates
// listed without one, and how many entries of each kind it has added. The
// entries past those are the previous read's, whose room an added entry
// takes over; EndListing drops what is left of them.
struct ListingTarget {
    RemoteListing& listing;
    RecentYears recent_years;
    size_t directories = 0;
    size_t files = 0;
};

// The listing holds what the parse added, and nothing of the read before.
void EndListing(ListingTarget& target);

// Adds a directory name; a missing or empty name, "." and ".." add nothing.
// kind tells a link shown as a directory.
void AddRemoteDirectory(ListingTarget& target, const char* name, EntryKind kind = EntryKind::kDirectory);

// Adds a file entry with its information text (nullptr = none; "" counts
// as supplied; kept only with LONGDIR, which alone shows it); a missing or
// empty name adds nothing.
void AddRemoteFile(ListingTarget& target, const char* name, const char* info);

// The same for an entry whose size and time the rule read.
void AddRemoteEntry(ListingTarget& target, const ListingEntry& entry);
