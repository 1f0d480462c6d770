#pragma once
// Renaming a file without replacing one that already has the new name.

namespace fs {

// Renames from to to unless to exists; 0 on success, else -1 with errno
// set (EEXIST when to exists). Where the file system cannot refuse within
// the rename itself, the file is linked under the new name and the old
// name unlinked.
int RenameNoReplace(const char* from, const char* to);

}  // namespace fs
