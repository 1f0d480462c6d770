/*
 * Computes the main window's rectangle as plain values, either from the screen's work area or by
 * laying a stored text over a given placement, without reading any setting itself.
 */
#include "app/window_placement.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Integer division rounds down: a 1920 by 1040 work area at 0,0 gives 1280 by 693, with left 320
// and top 173.
WindowPlacement DefaultPlacement(gui::Rect work_area) {
    WindowPlacement placement;
    placement.width = 2 * work_area.width / 3;
    placement.height = 2 * work_area.height / 3;
    placement.left = work_area.x + (work_area.width - placement.width) / 2;
    placement.top = work_area.y + (work_area.height - placement.height) / 2;
    return placement;
}

WindowPlacement ParseWindowPlacement(const char* loc, WindowPlacement base) {
    WindowPlacement placement = base;
    if (loc == nullptr || std::strchr(loc, ',') == nullptr) return placement;

    std::vector<int> numbers;
    const char* piece = loc;
    for (;;) {
        const char* comma = std::strchr(piece, ',');
        std::string text = comma ? std::string(piece, comma) : std::string(piece);
        numbers.push_back(std::atoi(text.c_str()));
        if (!comma) break;
        piece = comma + 1;
    }

    const size_t count = numbers.size();
    if (count >= 2) placement.left = numbers[0];
    if (count >= 3) placement.top = numbers[1];
    if (count >= 4) {
        placement.width = numbers[2];
        placement.height = numbers[3];
    }
    // Both splitters or neither: of "10,20,800,600,150" the first four numbers count and the 150
    // is dropped.
    if (count >= 6) {
        placement.split_x = numbers[4];
        placement.split_y = numbers[5];
    }
    return placement;
}
