#pragma once
// Turns a fetched listing into the remote directory and file lists, each
// line read by the rule of the host type in use.

#include <cstdio>
#include <ctime>

#include "listing/remote_lists.h"

// The most characters a listing line holds; a longer one is skipped, and
// the log says so. A line is never cut, since a cut name would ask for
// another file.
inline constexpr size_t kListingLineChars = 8192;

// Empties the lists (the directory list only unless the host type is 6019,
// then with ".."), reads the file and fills both lists in one batch.
// Returns false, after logging "couldn't open %s for read.", when the file
// cannot be opened.
bool ParseListing(const char* path, const RemoteLists& lists);

// The same on a listing already open for reading. Dates listed without a
// year are placed before the day of now.
void ParseListingStream(std::FILE* file, const RemoteLists& lists, std::time_t now = std::time(nullptr));
