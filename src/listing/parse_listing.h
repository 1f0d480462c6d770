#pragma once
// Turns a fetched listing into typed entries, each line read by the rule
// of the host type in use, and the remote lists filled from them.

#include <cstdio>
#include <ctime>

#include "listing/remote_lists.h"

// The most characters a listing line holds; a longer one is skipped, and
// the log says so. A line is never cut, since a cut name would ask for
// another file.
inline constexpr size_t kListingLineChars = 8192;

// Reads the file into the listing, replacing what it held, and fills both
// lists from it in one batch (FillRemoteLists). Returns false, after
// emptying the lists and the listing and logging "couldn't open %s for
// read.", when the file cannot be opened.
bool ParseListing(Session& session, const char* path, const RemoteLists& lists, RemoteListing& listing);

// The same on a listing already open for reading. Dates listed without a
// year are placed before the day of now.
void ParseListingStream(Session& session, std::FILE* file, const RemoteLists& lists,
                        RemoteListing& listing, std::time_t now = std::time(nullptr));

// Reads the listing in one pass, each line by the rule of the session's
// host type, into listing, replacing what it held; no list is touched.
void ReadRemoteListing(Session& session, std::FILE* file, RemoteListing& listing, std::time_t now = std::time(nullptr));
