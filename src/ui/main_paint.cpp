/*
 * Draws what surrounds the controls: panel frames, captions, sunken borders and the message area's
 * frame. Each frame is two nested rectangles drawn by Edges, and the order of shadow and highlight
 * makes it look sunken, etched or raised. Painting also records the message area's rectangle in
 * g_layout, where OnMainDoubleClick tests clicks against it.
 */
#include "ui/main_paint.h"

#include "ui/fonts.h"
#include "ui/layout.h"

namespace {

using gui::Colour;

// Top and left edges in one colour, bottom and right in the other.
void Edges(gui::Painter& p, Box b, Colour top_left, Colour bottom_right) {
    p.Line(b.x1, b.y1, b.x2, b.y1, top_left);
    p.Line(b.x1, b.y1, b.x1, b.y2, top_left);
    p.Line(b.x1, b.y2, b.x2, b.y2, bottom_right);
    p.Line(b.x2, b.y1, b.x2, b.y2, bottom_right);
}

// With n = 1, {10, 20, 110, 70} becomes {9, 19, 111, 71}, the outer of a frame's two rectangles.
Box Grow(Box b, int n) { return {b.x1 - n, b.y1 - n, b.x2 + n, b.y2 + n}; }

void Sunken(gui::Painter& p, Box inner) {
    Edges(p, inner, Colour::ButtonShadow, Colour::ButtonHighlight);
    Edges(p, Grow(inner, 1), Colour::ButtonShadow, Colour::ButtonHighlight);
}

void Etched(gui::Painter& p, Box inner) {
    Edges(p, inner, Colour::ButtonHighlight, Colour::ButtonShadow);
    Edges(p, Grow(inner, 1), Colour::ButtonShadow, Colour::ButtonHighlight);
}

void RaisedSunken(gui::Painter& p, Box inner) {
    Edges(p, inner, Colour::ButtonShadow, Colour::ButtonHighlight);
    Edges(p, Grow(inner, 1), Colour::ButtonHighlight, Colour::ButtonShadow);
}

// The sunken frame's inner rectangle: the control grown by one pixel.
Box AroundControl(gui::Window& w, int key) {
    gui::Rect r = w.ControlRect(key);
    return {r.x - 1, r.y - 1, r.Right(), r.Bottom()};
}

}  // namespace

void PaintMainWindow(gui::Window& w, gui::Painter& p) {
    // While in_pass is set nothing is drawn, and message_area keeps its earlier value.
    if (g_layout.in_pass) return;
    gui::FontSpec shell = SelectShellFont();
    if (!g_layout.alternate) {
        Etched(p, g_layout.local_frame);
        Etched(p, g_layout.remote_frame);
    }
    p.Text(g_layout.local_caption.x, g_layout.local_caption.y, kLocalCaption, shell);
    p.Text(g_layout.remote_caption.x, g_layout.remote_caption.y, kRemoteCaption, shell);
    for (int id : {kIdRemotePath, kIdLocalDirs, kIdLocalFiles, kIdRemoteDirs, kIdRemoteFiles, kIdLocalPath,
                   kIdRemotePath})
        Sunken(p, AroundControl(w, id));
    gui::Rect line = w.ControlRect(kKeyMessageLine1);
    gui::Rect bar = w.ControlRect(kKeyMessageScroll);
    Box area{line.x - 5, line.y - 2, bar.Right() + 5, bar.Bottom() + 2};
    RaisedSunken(p, area);
    // Corners become position and size here: an area of {5, 298, 405, 342} is stored as {5, 298,
    // 400, 44}.
    g_layout.message_area = {area.x1, area.y1, area.x2 - area.x1, area.y2 - area.y1};
}
