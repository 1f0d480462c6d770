#pragma once
// What the main window's geometry passes keep: their inputs, the place of
// every control from the last pass, and the splitter and paint state.

#include "platform/gui/geometry.h"
#include "ui/control_table.h"

struct Box {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Box&) const = default;
};

struct MainLayout {
    // Inputs kept across passes.
    // Where the splitters were put, by a drag or by LOC; 0 = the default
    // place. The vertical one keeps its share of the client width it was
    // put at (split_x_width; 0 = the width of the next pass), so both
    // panels grow and shrink with the window, as they do around the
    // default place in the middle. The horizontal one keeps its distance
    // from the top, as the default place does: the file lists take what
    // the window's height gains or loses.
    int split_x = 0, split_x_width = 0;
    int split_y = 0;
    bool alternate = false;  // LAYOUT
    bool bontop = false;     // BONTOP

    // Results of the last pass.
    int u = 0, v = 0, t = 0;
    int sx = 0, sy = 0;  // the splitters' places in client pixels
    gui::Rect place[kControlCount];
    gui::Point local_caption, remote_caption;
    Box local_frame, remote_frame;
    const char* send_label = "->>";
    const char* receive_label = "<<-";

    // Resize and paint state.
    int last_width = 0, last_height = 0;
    bool in_pass = false;
    gui::Rect message_area;  // recorded at every paint

    // Splitter drag state.
    bool drag_v = false, drag_h = false, bar_drawn = false;
    gui::Rect bar;
    int mouse_x = 0, mouse_y = 0;  // last pointer position, as unsigned 16-bit halves
};

extern MainLayout g_layout;
