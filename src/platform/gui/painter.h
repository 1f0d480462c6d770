#pragma once
// Painting primitives, valid while a window or a control is painted.

#include <string_view>

#include "platform/gui/font.h"
#include "platform/gui/geometry.h"
#include "platform/gui/pixmap.h"

namespace gui {

enum class TextBackground { ButtonFace, Transparent };

class Painter {
public:
    virtual ~Painter() = default;
    virtual void Line(int x1, int y1, int x2, int y2, Colour colour) = 0;  // one pixel, both ends drawn
    virtual void FillRect(Rect r, Colour colour) = 0;
    // Left- and top-aligned at (x, y), on the background chosen below.
    virtual void Text(int x, int y, std::string_view text, const FontSpec& font) = 0;
    // For the Text calls that follow; a paint starts with ButtonFace.
    // Painters that only record the texts may ignore it.
    virtual void SetTextBackground(TextBackground background) {}
    // The part source of the pixmap, its corner at (x, y).
    virtual void Image(int x, int y, const Pixmap& pixmap, Rect source) {}
};

}  // namespace gui
