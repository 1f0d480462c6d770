#pragma once
// The program's picture: two panels with a file moving each way between
// them. One drawing serves as the About picture, the window icon and the
// installed icons, so they never drift apart.

#include <string>

#include "platform/gui/pixmap.h"

// The drawing at size by size pixels, smoothed at the edges; transparent
// outside its rounded square.
gui::Pixmap DrawTarnwickArt(int size);

// The same drawing as an SVG document.
std::string TarnwickArtSvg();
