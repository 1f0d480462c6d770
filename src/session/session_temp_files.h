#pragma once
// The two temporary files of a run, named when the main window is created
// and removed when it closes: the listing file (only its name is kept; the
// remote listings and the LIST and NLST menu commands write it, and the
// listing cache moves it to the file of the directory listed last) and the
// view file (remote View fetches into it). Both live in the run's private
// temporary folder.

#include <string>

extern std::string g_listing_file;
extern std::string g_view_file;

// Makes both names, each a new empty file with the prefix "DIR" or "DSP",
// and removes the listing file again at once.
void MakeSessionTempFiles();
// Removes both files and the run's temporary folder with whatever else it
// still holds.
void RemoveSessionTempFiles();
