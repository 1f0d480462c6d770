#pragma once
// Where the main window opens: the built-in placement, or the one stored in
// the LOC setting by "Save Win Loc".

struct WindowPlacement {
    int left = 10;
    int top = 10;
    int width = 500;
    int height = 440;
    // Splitter positions; 0 keeps the layout's default.
    int split_x = 0;
    int split_y = 0;
};

// LOC holds "left,top,width,height[,split_x,split_y]". Shorter forms are
// accepted too: each number counts only when the one after it is present,
// so "20,30" moves just the left edge. Text without a comma is ignored.
WindowPlacement ParseWindowPlacement(const char* loc);
