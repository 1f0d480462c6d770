#pragma once
// The temporary files of a run, named when the main window is created and
// removed when it closes: the listing file (only its name is kept; the
// remote listings write it, and the listing cache moves it to the file of
// the directory listed last), the menu listing file (the LIST and NLST menu
// commands fetch into it, so that the cached listing of the directory stays
// what the listing rules read) and the view file (remote View fetches into
// it). All live in the run's private temporary folder.

#include <string>

extern std::string g_listing_file;
extern std::string g_menu_listing_file;
extern std::string g_view_file;

// Makes the names, each a new empty file with the prefix "DIR" (both
// listing files) or "DSP", and removes the listing file again at once.
void MakeSessionTempFiles();
// Removes the files and the run's temporary folder with whatever else it
// still holds.
void RemoveSessionTempFiles();
