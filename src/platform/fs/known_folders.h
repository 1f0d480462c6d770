#pragma once
// The folders the program looks in for its files, and file existence.

#include <string>

// The current working directory, or "" when it cannot be had.
std::string CurrentDirectory();
// The folder of the running executable, or "" when /proc cannot tell.
std::string ProgramDirectory();
// $XDG_CONFIG_HOME/tarnwick, else ~/.config/tarnwick; "" without a home.
// Not created here: the first write into it makes it.
std::string ConfigDirectory();
// The shared data folder of an installed program, <prefix>/share/tarnwick,
// when program_dir is an installation's bin folder <prefix>/bin, else "".
std::string InstalledDataDirectory(const std::string& program_dir);

// dir + "/" + name, with no second "/" when dir already ends in one.
std::string JoinPath(const std::string& dir, const std::string& name);
// The part before the last "/", or "" for a bare name.
std::string ParentDirectory(const std::string& path);

// True for an existing file that is not a directory.
bool FileExists(const std::string& path);
// Makes dir and any missing parents with the given mode.
bool MakeDirectories(const std::string& dir, unsigned mode);
