#include "platform/gui/place_beside.h"

#include <algorithm>

namespace gui {

namespace {

// A gap between the two, so that their frames do not touch.
constexpr int kGap = 8;
// Narrower or lower than this a text window is of no use.
constexpr int kMinimum = 160;

// start moved as little as needed to bring length inside [low, high).
int Within(int start, int length, int low, int high) { return std::max(low, std::min(start, high - length)); }

}  // namespace

Rect PlaceBeside(Rect anchor, Size wanted, Rect screen) {
    const int right = screen.Right() - anchor.Right() - kGap;
    const int left = anchor.x - screen.x - kGap;
    const int below = screen.Bottom() - anchor.Bottom() - kGap;
    const int above = anchor.y - screen.y - kGap;
    const int width = std::min(wanted.width, screen.width);
    const int height = std::min(wanted.height, screen.height);

    // On the right or left with the given width, on top of or under anchor
    // with the given height.
    auto beside = [&](bool on_right, int w) {
        const int x = on_right ? anchor.Right() + kGap : anchor.x - kGap - w;
        return Rect{Within(x, w, screen.x, screen.Right()),
                    Within(anchor.y, height, screen.y, screen.Bottom()), w, height};
    };
    auto over_under = [&](bool below_it, int h) {
        const int y = below_it ? anchor.Bottom() + kGap : anchor.y - kGap - h;
        return Rect{Within(anchor.x, width, screen.x, screen.Right()),
                    Within(y, h, screen.y, screen.Bottom()), width, h};
    };
    if (right >= width) return beside(true, width);
    if (left >= width) return beside(false, width);
    if (below >= height) return over_under(true, height);
    if (above >= height) return over_under(false, height);

    const int side = std::max(right, left);
    const int end = std::max(below, above);
    if (static_cast<long>(side) * height >= static_cast<long>(end) * width)
        return beside(right >= left, std::min(width, std::max(side, kMinimum)));
    return over_under(below >= above, std::min(height, std::max(end, kMinimum)));
}

}  // namespace gui
