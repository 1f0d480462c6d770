#pragma once
// Opening a file with the program associated with its extension, or
// running it when it is a program itself.

#include "platform/gui/window.h"

// The extension is what follows the first '.' of the file-name part. A
// program (exe, com, bat, pif) is run itself; a file of another extension is
// handed to the associated program as one argument, after asking for an
// association through DLG_ASSOCIATE when there is none. from_host marks a
// file just fetched from the host: it is run as a program only when the
// user confirms. Nothing is reported when a program cannot be started.
void LaunchFile(gui::Window* owner, const char* name, bool from_host = false);
