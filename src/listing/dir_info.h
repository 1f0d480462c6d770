#pragma once
// A printable listing of the current local directory.

// Writes " Directory of <cwd>", a blank line and one line per entry ("."
// and ".." included): the name in 30 columns, "<DIR>" or the size in 10,
// then the local last-write date and time at column 43. Always 1; a file
// that cannot be created is simply not written.
int WriteDirInfo(const char* path);
