#pragma once
// The two temporary files of a run, named when the main window is created
// and removed when it closes: the listing file (only its name is kept; the
// remote listings and the LIST and NLST menu commands write it) and the
// view file (remote View fetches into it).

#include <string>

extern std::string g_listing_file;
extern std::string g_view_file;

// Makes both names in $TMPDIR (or /tmp), each a new empty file with the
// prefix "DIR" or "DSP", and removes the listing file again at once.
void MakeSessionTempFiles();
void RemoveSessionTempFiles();
