#pragma once
// The listing a parse builds, and the operations the rules add to it with.

#include "common/listing_entry.h"
#include "common/remote_listing.h"
#include "listing/entry_time.h"
#include "session/session.h"

// One parse in progress: the listing it adds to, and the years of the
// dates listed without one.
struct ListingTarget {
    // The session whose listing is read: its host type, folder and user.
    Session& session;
    RemoteListing& listing;
    RecentYears recent_years;
    // The blanks and tabs the line ended in before it was trimmed: a rule
    // that knows where its name starts gives them back to the name.
    const char* line_tail = "";
    // Whether the listing's dates written with '/' put the day first. An
    // IBM i server writes every date of a listing in its job's one format,
    // and only some dates tell which.
    enum class SlashDates { kUntold, kMonthFirst, kDayFirst };
    SlashDates slash_dates = SlashDates::kUntold;
};

// Adds a directory name; a missing or empty name, "." and ".." add nothing.
// kind tells a link shown as a directory.
void AddRemoteDirectory(ListingTarget& target, const char* name, EntryKind kind = EntryKind::kDirectory);

// Adds a file entry with its information text (nullptr = none; "" counts
// as supplied; kept only with LONGDIR, which alone shows it); a missing or
// empty name adds nothing.
void AddRemoteFile(ListingTarget& target, const char* name, const char* info);

// The same for an entry whose size and time the rule read.
void AddRemoteEntry(ListingTarget& target, const ListingEntry& entry);
