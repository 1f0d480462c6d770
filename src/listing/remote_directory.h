#pragma once
// The remote working directory: the directory taken from the last PWD
// reply, or "undecipherable" when the reply held no usable name; and the
// listing the remote lists show.

#include <cstddef>
#include <string_view>

#include "listing/remote_listing.h"

inline constexpr size_t kRemoteDirectoryChars = 250;

extern char g_remote_dir[kRemoteDirectoryChars + 1];

// Keeps at most kRemoteDirectoryChars characters of the text.
void SetRemoteDirectory(std::string_view text);

// The text after the remote working directory when the text begins with it
// (letter case exact), else nullptr. An empty directory prefixes every text.
char* AfterRemoteDirectory(char* text);

// The entries the remote lists were last filled from: what the last
// ParseListing of the remote panel read, empty while the lists are.
RemoteListing& CurrentRemoteListing();
