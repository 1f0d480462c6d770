#pragma once
// The fonts and colours of the main window and of every dialog.

#include "platform/gui/control_colour.h"
#include "platform/gui/dialog.h"
#include "platform/gui/window.h"

// Colour queries of the main window's and the dialogs' controls.
gui::ControlPaint ControlColour(gui::ColourQuery q);
// The shell font for the last layout pass's v (scaled when SCALE is on and
// the window was shrunk).
gui::FontSpec SelectShellFont();
// The list-box font chosen by FONT.
gui::FontSpec SelectListFont();
// Gives the list-box font to the eight list and field controls.
void ApplyListFont(gui::Window& w);
// Builds the custom font from the font keys once, then ApplyListFont.
void LoadListFont();
// The font chooser on the custom font; stores FONT=4 and the font keys.
void ChooseListFont(gui::Dialog* owner);
void ReleaseFonts();
