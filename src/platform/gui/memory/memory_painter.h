/*
 * Drawing calls are appended to lists in a PaintRecord that the caller owns, one list for each
 * kind of drawing. Order is therefore kept within a kind but not between, say, a fill and a text.
 */
#pragma once
// A painter that records what a paint draws, for tests.

#include <string>
#include <vector>

#include "platform/gui/painter.h"

namespace gui::memory {

struct PaintRecord {
    struct Line {
        int x1, y1, x2, y2;
        Colour colour;
    };
    struct Text {
        int x, y;
        std::string text;
        TextBackground background = TextBackground::ButtonFace;
    };
    std::vector<Line> lines;
    std::vector<Text> texts;
    std::vector<Rect> fills;
    struct Image {
        int x, y;
        Rect source;
        Size size;  // of the whole pixmap
    };
    std::vector<Image> images;
};

class RecordingPainter : public Painter {
public:
    // Holds a reference, so the record must outlive the painter.
    explicit RecordingPainter(PaintRecord& r) : r_(r) {}
    void Line(int x1, int y1, int x2, int y2, Colour colour) override {
        r_.lines.push_back({x1, y1, x2, y2, colour});
    }
    void FillRect(Rect r, Colour) override { r_.fills.push_back(r); }
    void Text(int x, int y, std::string_view text, const FontSpec&) override {
        r_.texts.push_back({x, y, std::string(text), background_});
    }
    // Stays in force for later Text calls, each of which stores the background current at that
    // moment.
    void SetTextBackground(TextBackground background) override { background_ = background; }
    void Image(int x, int y, const Pixmap& pixmap, Rect source) override {
        // Keeps the pixmap's size but not its pixels.
        r_.images.push_back({x, y, source, {pixmap.width, pixmap.height}});
    }

private:
    PaintRecord& r_;
    TextBackground background_ = TextBackground::ButtonFace;
};

}  // namespace gui::memory
