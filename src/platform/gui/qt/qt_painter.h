/*
 * Adapts a borrowed QPainter to the Painter interface, for the length of one paint.
 */
#pragma once
// The painting primitives on a QPainter, in the colours of a palette.

#include <QPainter>
#include <QPalette>

#include "platform/gui/painter.h"

namespace gui::qt {

class QtPainter : public Painter {
public:
    QtPainter(QPainter& p, const QPalette& pal) : p_(p), pal_(pal) {}
    void Line(int x1, int y1, int x2, int y2, Colour colour) override;
    void FillRect(Rect r, Colour colour) override;
    void Text(int x, int y, std::string_view text, const FontSpec& font) override;
    void SetTextBackground(TextBackground background) override { background_ = background; }
    void Image(int x, int y, const Pixmap& pixmap, Rect source) override;

private:
    // The painter and the palette are both references, so they must outlive this object.
    QPainter& p_;
    const QPalette& pal_;
    // Read by Text alone; stays in force until the next SetTextBackground.
    TextBackground background_ = TextBackground::ButtonFace;
};

}  // namespace gui::qt
