#pragma once
// Points, sizes and rectangles in pixels.

namespace gui {

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool operator==(const Rect&) const = default;
};

// The dialog base units: a dialog unit is u/4 pixels across and v/8 down.
struct BaseUnits {
    int u = 8, v = 16;
};

}  // namespace gui
