#pragma once
// The keys of the panels' lists: Enter opens the entry as a double-click
// would, Delete and F2 press the side's Delete and Rename, Backspace goes
// to the parent directory.

#include "platform/gui/window.h"

// What a key in a list does: the command posted with its code, and the
// button that must be enabled for it (0: none), as a click on a disabled
// button does nothing.
struct ListKey {
    int command;
    int code;
    int button;
};

// The key's action in that list, or nullptr when the list leaves the key
// to the control.
const ListKey* FindListKey(int list_id, int key, unsigned modifiers);

// Runs the key's action in the list; false when there is none.
bool HandleListKey(gui::Window& w, int list_id, int key, unsigned modifiers);
