#pragma once
// The controls of one panel of the main window that the listings fill: the
// path box, the directory list and the file list, addressed by id on the
// window's controls, the horizontal dialog base unit of its layout and
// the panel's file mask.

#include <string>

#include "platform/gui/controls.h"

struct Panel {
    gui::Controls* controls = nullptr;
    int path_box = 0;
    int dirs = 0;
    int files = 0;
    int dialog_unit_x = 0;
    // The file mask the file list is filled with (the local side's; the
    // remote listing never uses one).
    std::string mask = "*.*";

    gui::ListBox* List(int id) const { return controls ? controls->List(id) : nullptr; }
};
