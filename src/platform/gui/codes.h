#pragma once
// Command ids, notification codes, keys and message-box flags shared by the
// program and the platform.

namespace gui {

// The buttons every dialog knows; also what MessageBox returns.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdAbort = 3;
inline constexpr int kIdRetry = 4;
inline constexpr int kIdIgnore = 5;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// Notification codes that come with a control's command.
inline constexpr int kClicked = 0;      // button pressed (also menu items, accelerators)
inline constexpr int kSelChange = 1;    // list or combo box selection changed by the user
inline constexpr int kDoubleClick = 2;  // list item or button double-clicked
inline constexpr int kSetFocus = 3;
inline constexpr int kKillFocus = 4;
inline constexpr int kEditChange = 5;  // edit field or combo box edit text changed by the user
inline constexpr int kDropDown = 6;    // combo box list about to open
inline constexpr int kCloseUp = 7;     // combo box list closed again

// Key codes (the virtual-key values).
inline constexpr int kKeyBack = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyInsert = 45;
inline constexpr int kKeyDelete = 46;
inline constexpr int kKeyF1 = 112;  // F2..F12 follow
inline constexpr int kKeyF2 = 113;

// Modifier bits of key and mouse events.
inline constexpr unsigned kModShift = 1;
inline constexpr unsigned kModCtrl = 2;
inline constexpr unsigned kModAlt = 4;

// Message box flags: one button set, or-ed with one icon.
inline constexpr unsigned kMbOk = 0x0;
inline constexpr unsigned kMbOkCancel = 0x1;
inline constexpr unsigned kMbAbortRetryIgnore = 0x2;
inline constexpr unsigned kMbYesNoCancel = 0x3;
inline constexpr unsigned kMbYesNo = 0x4;
inline constexpr unsigned kMbRetryCancel = 0x5;
inline constexpr unsigned kMbIconStop = 0x10;
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconExclamation = 0x30;
inline constexpr unsigned kMbIconInformation = 0x40;
inline constexpr unsigned kMbDefButton2 = 0x100;  // second button is the default

// Scroll bar actions (the code of a vertical-scroll event).
inline constexpr int kScrollLineUp = 0;
inline constexpr int kScrollLineDown = 1;
inline constexpr int kScrollPageUp = 2;
inline constexpr int kScrollPageDown = 3;
inline constexpr int kScrollThumbTrack = 5;
inline constexpr int kScrollTop = 6;
inline constexpr int kScrollBottom = 7;

}  // namespace gui
