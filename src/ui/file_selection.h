#pragma once
// What the user chose in the main window's file lists, read on the UI
// thread for the commands that hand it to the engine: the transfers never
// read a list themselves.

#include <string>
#include <vector>

#include "common/remote_entry.h"
#include "platform/gui/window.h"

// The names of the selected local files, in list order.
std::vector<std::string> SelectedLocalNames(gui::Window& w);
// The entries of the selected remote files, in list order.
std::vector<RemoteEntry> SelectedRemoteEntries(gui::Window& w);

// The name of the local file list's caret item; "" when it has none.
std::string CaretLocalName(gui::Window& w);
// The name the commands send for the remote file list's caret item, while
// that list has a selection; "" otherwise.
std::string CaretRemoteName(gui::Window& w);
