#pragma once
// The listings of the directories a session visited (Session::cache): each
// directory keeps its last listing in a temporary file, so that coming back
// to it costs no data connection.

#include <string>
#include <vector>

#include "listing/panel.h"
#include "session/session.h"

inline constexpr int kListingCacheEntries = 19;
// What LookupListing returns when it made a new entry.
inline constexpr int kNewListingEntry = 99;

// Finds the entry of the directory (letter case ignored when ignore_case,
// for a host whose names ignore it) or makes one, in a new empty "DIR"
// file, dropping the oldest entry and its file when the cache is full;
// either way the listing file becomes that entry's file. Returns the
// entry's position, or kNewListingEntry. "undecipherable" never finds an
// entry. Resets the Stratus VOS section.
int LookupListing(Session& session, const char* directory, bool ignore_case);

// Deletes every entry's file, empties the cache and the remote path box's
// history (when a panel is given).
void FreeListingCache(Session& session, const Panel* remote = nullptr);

// The directories of the cache, oldest first: the choices of the remote
// directory prompt.
std::vector<std::string> ListingCacheDirectories(const Session& session);
// The file of the entry at a position, "" when there is none.
std::string ListingCacheFile(const Session& session, int position);
