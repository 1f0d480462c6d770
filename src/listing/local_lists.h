#pragma once
// The local panel: the current directory in the path box, its
// subdirectories in the directory list and the files matching the local
// mask in the file list.

#include "listing/panel.h"

// Rebuilds the panel from the process's current directory. Hidden entries
// are listed; "/" shows no "..". With LONGDIR the file entries carry the
// last-write time and the size, and show them in columns.
void FillLocalLists(const Panel& panel);
