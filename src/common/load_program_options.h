#pragma once
// Filling g_options from the command line and the settings file.

#include "common/session_profile.h"

// Reads the command line's -i and -p options and every setting read at
// start-up (clearing the live profile first and naming the profile to load
// in it). Returns the rest of the command line, a position inside it: the
// text is changed in place.
char* LoadProgramOptions(SessionProfile& live, char* command_line);

// The custom list-font keys, read when a list first needs that font.
void LoadFontOptions();
