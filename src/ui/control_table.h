#pragma once
// The main window's 43 controls, in creation and layout order.

#include "resources/dialog_template.h"
#include "ui/command_ids.h"

struct ControlRow {
    int help_topic;  // Ctrl+F1 on the control
    gui::ControlKind kind;
    const char* text;  // nullptr = none
    int id;            // -1 for the controls that send no commands
    unsigned style;    // gui::kTabStop: reached with Tab, in screen order (tab_proc.cpp)
    // What assistive technologies call the control where its text cannot
    // tell the two sides apart or says nothing; nullptr = its text. A
    // static text stays named by what it shows; this then says what it is.
    const char* accessible_name;
};

inline constexpr int kControlCount = 43;
extern const ControlRow kControlTable[kControlCount];

// The key that addresses a row's control: its id, or one of these for the
// rows whose id is -1.
inline constexpr int kKeyMessageLine1 = 30002;
inline constexpr int kKeyMessageLine2 = 30003;
inline constexpr int kKeyLocalProgress = 30004;
inline constexpr int kKeyRemoteProgress = 30005;
inline constexpr int kKeyMessageScroll = 30006;
int ControlKey(int row);
// The row of a key, or -1.
int ControlRowOf(int key);
