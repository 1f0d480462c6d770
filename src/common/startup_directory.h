#pragma once

#include <string>

// The current directory when the program started; "origdir" in a profile
// returns to it.
extern std::string g_startup_directory;
