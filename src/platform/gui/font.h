#pragma once
// Fonts and colours as the program describes them; the platform turns them
// into its own.

#include <string>

namespace gui {

enum class StockFont {
    SystemVariable,  // the UI's general font
    SystemFixed,     // the UI's fixed-pitch font
    AnsiVariable,
    AnsiFixed,
    Custom,  // the fields below
};

// A font description. For Custom: a negative height is a pixel height, a
// positive one a point size; 0 means the default size. Weight 400 normal,
// 700 bold, 0 don't care. pitch_and_family & 3 == 1 asks for fixed pitch.
struct FontSpec {
    StockFont stock = StockFont::SystemVariable;
    int height = 0;
    int width = 0;
    int weight = 0;
    int pitch_and_family = 0;
    std::string face;
    bool operator==(const FontSpec&) const = default;
};

enum class Colour {
    ButtonFace,
    ButtonShadow,
    ButtonHighlight,
    ButtonText,
    Window,
    WindowText,
    LightGrey,  // a fixed colour, for the filled part of progress bars
};

}  // namespace gui
