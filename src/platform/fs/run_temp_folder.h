#pragma once
// The private temporary folder of this run: made on first use in $TMPDIR
// (or /tmp) with mode 0700, since the files in it hold what the server sent
// and what the user lists, and removed with everything in it at the end.

#include <string>

namespace fs {

// A new empty file in the folder, mode 0600, its name beginning with
// prefix; "" when none could be made.
std::string MakeRunTempFile(const char* prefix);

// Removes the folder and every file in it; the next MakeRunTempFile makes
// a new folder.
void RemoveRunTempFolder();

}  // namespace fs
