#pragma once
// A picture in memory: pixels as 0xAARRGGBB (alpha not premultiplied),
// row after row from the top.

#include <cstdint>
#include <vector>

namespace gui {

struct Pixmap {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

}  // namespace gui
