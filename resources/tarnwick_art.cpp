/*
 * Draws one picture from a single table of flat-coloured shapes, either as pixels at a chosen size
 * or as SVG text. Both ways go through the table in order, so a later shape hides an earlier one
 * and the two results show the same drawing. A new kind of shape needs a case in the hit test and
 * a branch in the SVG writer.
 */
#include "resources/tarnwick_art.h"

#include <algorithm>
#include <cstdio>

namespace {

// The drawing on a 256 by 256 canvas, later shapes over earlier ones.
enum class Kind { RoundRect, Rect, Triangle };

struct Shape {
    Kind kind;
    // The corners of a triangle are (a, b), (c, d) and (e, f). A plain rectangle leaves e at 0,
    // which the SVG writes as a zero corner radius.
    double a, b, c, d, e, f;  // rect: x, y, width, height, radius; triangle: three corners
    uint32_t rgb;
};

constexpr uint32_t kBack = 0x1d5b79, kPanel = 0xf3efe4, kHeader = 0xc9dde6, kRow = 0x7a9aab,
                   kArrow = 0xf2a33a;

const Shape kShapes[] = {
    {Kind::RoundRect, 16, 16, 224, 224, 40, 0, kBack},
    {Kind::Rect, 40, 56, 68, 144, 0, 0, kPanel},
    {Kind::Rect, 148, 56, 68, 144, 0, 0, kPanel},
    {Kind::Rect, 40, 56, 68, 18, 0, 0, kHeader},
    {Kind::Rect, 148, 56, 68, 18, 0, 0, kHeader},
    {Kind::Rect, 48, 86, 52, 8, 0, 0, kRow},
    {Kind::Rect, 48, 104, 40, 8, 0, 0, kRow},
    {Kind::Rect, 48, 122, 48, 8, 0, 0, kRow},
    {Kind::Rect, 48, 140, 36, 8, 0, 0, kRow},
    {Kind::Rect, 48, 158, 44, 8, 0, 0, kRow},
    {Kind::Rect, 156, 86, 44, 8, 0, 0, kRow},
    {Kind::Rect, 156, 104, 52, 8, 0, 0, kRow},
    {Kind::Rect, 156, 122, 36, 8, 0, 0, kRow},
    {Kind::Rect, 156, 140, 48, 8, 0, 0, kRow},
    {Kind::Rect, 156, 158, 40, 8, 0, 0, kRow},
    // Right, on top: a file going to the host; left, below: one coming back.
    {Kind::Rect, 112, 92, 18, 12, 0, 0, kArrow},
    {Kind::Triangle, 128, 82, 145, 98, 128, 114, kArrow},
    {Kind::Rect, 126, 148, 18, 12, 0, 0, kArrow},
    {Kind::Triangle, 128, 138, 111, 154, 128, 170, kArrow},
};

// Cross product that tells by its sign on which side of the line from a to b the point p lies; it
// is 0 on the line. From (0, 0) to (10, 0), the point (5, 3) gives 30.
double Edge(double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

bool Inside(const Shape& s, double x, double y) {
    switch (s.kind) {
    case Kind::Rect: return x >= s.a && x < s.a + s.c && y >= s.b && y < s.b + s.d;
    case Kind::RoundRect: {
        if (x < s.a || x >= s.a + s.c || y < s.b || y >= s.b + s.d) return false;
        double r = s.e;
        // The nearest point of the inner rectangle is the corner's centre in a corner zone. With
        // the first shape, (20, 20) clamps to (56, 56), and 36² + 36² = 2592 exceeds 40² = 1600,
        // so it is outside. The radius must not exceed half of either side, or clamp would get
        // reversed bounds.
        double cx = std::clamp(x, s.a + r, s.a + s.c - r), cy = std::clamp(y, s.b + r, s.b + s.d - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    }
    case Kind::Triangle: {
        double e1 = Edge(s.a, s.b, s.c, s.d, x, y), e2 = Edge(s.c, s.d, s.e, s.f, x, y),
               e3 = Edge(s.e, s.f, s.a, s.b, x, y);
        // Both signs count because the table's triangles turn in opposite directions: the right
        // arrow gives positive values inside, the left one negative.
        return (e1 >= 0 && e2 >= 0 && e3 >= 0) || (e1 <= 0 && e2 <= 0 && e3 <= 0);
    }
    }
    return false;
}

}  // namespace

gui::Pixmap DrawTarnwickArt(int size) {
    gui::Pixmap out;
    if (size <= 0) return out;
    out.width = out.height = size;
    // Zero is fully transparent. The cast comes first so that the product is not computed in int.
    out.pixels.assign(static_cast<size_t>(size) * size, 0);
    constexpr int kSamples = 4;  // per direction, for smooth edges
    const double scale = 256.0 / size;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            unsigned r = 0, g = 0, b = 0, covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit in the middle of their cells, at 0.125, 0.375, 0.625 and 0.875
                    // of a pixel.
                    double x = (px + (sx + 0.5) / kSamples) * scale, y = (py + (sy + 0.5) / kSamples) * scale;
                    const Shape* top = nullptr;
                    // No early exit: the last hit is the topmost shape.
                    for (const Shape& s : kShapes)
                        if (Inside(s, x, y)) top = &s;
                    if (!top) continue;
                    ++covered;
                    r += top->rgb >> 16 & 0xff;
                    g += top->rgb >> 8 & 0xff;
                    b += top->rgb & 0xff;
                }
            // Also keeps the averages below from dividing by zero.
            if (covered == 0) continue;
            // Half coverage, 8 of 16 samples, gives 2040 / 16 = 127.
            uint32_t alpha = covered * 255 / (kSamples * kSamples);
            // Colours are averaged over the covered samples only, so edge pixels keep their full
            // colour and alpha alone carries the coverage.
            out.pixels[static_cast<size_t>(py) * size + px] =
                alpha << 24 | (r / covered) << 16 | (g / covered) << 8 | (b / covered);
        }
    return out;
}

std::string TarnwickArtSvg() {
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    // Ample for the table's numbers of up to three digits; a longer line would be cut off by
    // snprintf.
    char line[200];
    for (const Shape& s : kShapes) {
        if (s.kind == Kind::Triangle)
            std::snprintf(line, sizeof line, "  <polygon points=\"%g,%g %g,%g %g,%g\" fill=\"#%06x\"/>\n",
                          s.a, s.b, s.c, s.d, s.e, s.f, s.rgb);
        else
            std::snprintf(line, sizeof line,
                          "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"#%06x\"/>\n",
                          s.a, s.b, s.c, s.d, s.e, s.rgb);
        svg += line;
    }
    svg += "</svg>\n";
    return svg;
}
