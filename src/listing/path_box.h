#pragma once
// A path box's history of the directories visited.

#include <string_view>

#include "platform/gui/controls.h"

// Adds text to the box's sorted list unless an equal item is there, then
// selects it; an empty text selects the first item of a non-empty history
// and leaves an empty box empty. Remote directories of a host whose names
// ignore letter case compare without regard to it (one history entry for
// both spellings, as the listing cache keeps one listing); local names and
// those of the other hosts keep their case, so they compare exactly.
void ShowPath(gui::Controls& controls, int path_box, std::string_view text, bool ignore_case);
