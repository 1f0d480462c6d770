#pragma once
// Where a window goes so that it stands beside another instead of over it.

#include "platform/gui/geometry.h"

namespace gui {

// The outer rectangle for a window of the wanted outer size beside anchor,
// inside screen: on the first side (right, left, below, above) with room
// for the whole size, level with anchor's edge as far as the screen allows.
// With room for it on no side, the side that shows most of it, the size cut
// to that side's room, though never below a readable minimum: only then
// does it overlap anchor.
Rect PlaceBeside(Rect anchor, Size wanted, Rect screen);

}  // namespace gui
