#pragma once
// Where the main window opens: two thirds of the screen's work area, or the
// place stored in the LOC setting by "Save Win Loc".

#include "platform/gui/geometry.h"

struct WindowPlacement {
    // The outer rectangle, frame included, in screen pixels.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Splitter positions; 0 keeps the layout's default.
    int split_x = 0;
    int split_y = 0;
};

// Without a stored placement: two thirds of the work area's width and
// height, centred in it.
WindowPlacement DefaultPlacement(gui::Rect work_area);

// LOC holds "left,top,width,height[,split_x,split_y]" and is laid over
// base. Shorter forms are accepted too: each number counts only when the
// one after it is present, so "20,30" moves just the left edge. Text
// without a comma is ignored.
WindowPlacement ParseWindowPlacement(const char* loc, WindowPlacement base);
