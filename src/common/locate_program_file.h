#pragma once

#include <string>

// The full path of a program file (TARNWICK.INI, .HLP, .EXT): in the current
// directory if it exists there, else beside the executable (or in the shared
// data folder of an installed program), else in the per-user configuration
// directory whether or not it exists there; the bare name when there is no
// such directory.
std::string LocateProgramFile(const std::string& name);
