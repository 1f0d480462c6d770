#pragma once
// What the options dialogs ask of the main window. The window implements
// it; the dialogs stay free of window code.

#include "platform/gui/dialog.h"
#include "platform/gui/geometry.h"

struct Session;

class OptionsWindow {
public:
    virtual ~OptionsWindow() = default;
    // The window's connection: the dialogs show and change its live profile.
    virtual Session& Connection() = 0;
    // The two splitter positions of the current layout.
    virtual gui::Point Splitters() const = 0;
    // The font chooser on the custom list font; stores FONT=4 and the font
    // keys whatever the dialog that asked ends with.
    virtual void ChooseListFont(gui::Dialog& owner) = 0;
    // After LAYOUT or BONTOP changed.
    virtual void Relayout() = 0;
    // After SORTLBX changed.
    virtual void RecreateRemoteFileList() = 0;
    // After the host type changed while connected: the shown listing again.
    virtual void ParseListingAgain() = 0;
};
