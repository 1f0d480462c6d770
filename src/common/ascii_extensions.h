#pragma once
// The ASCII extension list of TARNWICK.EXT (its located path is
// g_options.ext_path): which file names automatic mode transfers as ASCII.

#include "platform/gui/list_box.h"

// 1 when the name (up to a first ';', a version suffix) ends in a listed
// entry without regard to case, else 0. Without the file the one entry is
// ".TXT", matched only by a longer name. Reads the file afresh each time;
// safe from any thread.
int IsAsciiExtension(const char* name);

// Fills the list with every entry of the file, or ".TXT" without one.
void LoadExtensionList(gui::ListBox& list);
// Writes the list's entries back, one a line; silent when it cannot.
void SaveExtensionList(gui::ListBox& list);
