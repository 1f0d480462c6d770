#pragma once
// The temporary files of a session, named when the main window is created and
// removed when it closes: the listing file (only its name is kept; the
// remote listings write it, and the listing cache moves it to the file of
// the directory listed last), the menu listing file (the LIST and NLST menu
// commands fetch into it, so that the cached listing of the directory stays
// what the listing rules read) and the view file (remote View fetches into
// it). All live in the run's private temporary folder.

struct Session;

// Makes the session's names, each a new empty file with the prefix "DIR" (both
// listing files) or "DSP", and removes the listing file again at once.
void MakeSessionTempFiles(Session& session);
// Removes the files and the run's temporary folder with whatever else it
// still holds.
void RemoveSessionTempFiles(Session& session);
