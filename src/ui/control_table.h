#pragma once
// The main window's 43 controls, in creation, tab and layout order.

#include "resources/dialog_template.h"

struct ControlRow {
    int help_topic;        // Ctrl+F1 on the control
    gui::ControlKind kind;
    const char* text;      // nullptr = none
    int id;                // -1 for the controls that send no commands
    unsigned style;        // gui::kTabStop marks the tab-stop list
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

// Ids of the controls the layout and the keyboard rules name.
inline constexpr int kIdLocalPath = 960;
inline constexpr int kIdRemotePath = 961;
inline constexpr int kIdLocalDirs = 924;
inline constexpr int kIdLocalFiles = 927;
inline constexpr int kIdRemoteDirs = 929;
inline constexpr int kIdRemoteFiles = 931;
inline constexpr int kIdSend = 939;
inline constexpr int kIdReceive = 940;
inline constexpr int kIdLocalMask = 926;
inline constexpr int kIdRemoteMask = 930;
inline constexpr int kIdAscii = 1851;
inline constexpr int kIdBinary = 1852;
inline constexpr int kIdAuto = 1853;
inline constexpr int kIdConnect = 9000;
inline constexpr int kIdCancelButton = 9033;
inline constexpr int kCmdLocalReList = 943;
inline constexpr int kCmdRemoteReList = 944;

// Commands the keyboard rules post to the main window's command side.
// Enter in a mask field, after the field was copied into its mask.
inline constexpr int kCmdLocalMaskEnter = 9101;
inline constexpr int kCmdRemoteMaskEnter = 9102;
// Right button released over a control: show the "FTP Menu" at the pointer
// (code = the pointer's screen position, x in the low and y in the high
// 16 bits).
inline constexpr int kCmdFtpMenu = 9103;
