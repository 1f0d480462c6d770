#pragma once
// The local panel: the current directory in the path box, its
// subdirectories in the directory list and the files matching the local
// mask in the file list.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "listing/panel.h"

// Rebuilds the panel from the process's current directory. Hidden entries
// are listed; "/" shows no "..". With LONGDIR the file entries carry the
// last-write time and the size.
void FillLocalLists(const Panel& panel);

// The information of a local file entry: "%02u%02u%02u %02u%02u %8llu",
// year - 1900, month, day, hour and minute of the local last-write time,
// and the whole size.
std::string LocalFileInfo(std::time_t mtime, uint64_t size);
