#pragma once
// How a control or dialog is painted, as the program's colour rule answers
// the platform's colour query for it.

#include "platform/gui/font.h"

namespace gui {

enum class ColourQuery { Edit, List, Button, Dialog, Static, ScrollBar };

struct ControlPaint {
    bool system_default = true;  // the rest is unused then
    Colour background = Colour::ButtonFace;
    bool has_font = false;
    FontSpec font;
};

using ColourProc = ControlPaint (*)(ColourQuery q);

// Dialogs and the main window ask this procedure when they build their
// controls; nullptr leaves the system's look.
void SetColourProc(ColourProc proc);
ColourProc GetColourProc();

}  // namespace gui
