#pragma once
// The main window's command numbers: one number names one action whether it
// comes from a button, a list, the "FTP Menu", a key or the program itself.
// A control's id is the command it sends.

// The panels' lists, path boxes and masks.
inline constexpr int kIdLocalPath = 960;
inline constexpr int kIdRemotePath = 961;
inline constexpr int kIdLocalDirs = 924;
inline constexpr int kIdLocalFiles = 927;
inline constexpr int kIdRemoteDirs = 929;
inline constexpr int kIdRemoteFiles = 931;
inline constexpr int kIdLocalMask = 926;
inline constexpr int kIdRemoteMask = 930;

// The panels' buttons.
inline constexpr int kIdLocalChgDir = 933;
inline constexpr int kIdLocalMkDir = 935;
inline constexpr int kIdLocalRmDir = 937;
inline constexpr int kIdLocalView = 941;
inline constexpr int kIdLocalExec = 9045;
inline constexpr int kIdLocalRename = 947;
inline constexpr int kIdLocalDelete = 945;
inline constexpr int kIdLocalReList = 943;
inline constexpr int kIdLocalDirInfo = 949;
inline constexpr int kIdRemoteChgDir = 934;
inline constexpr int kIdRemoteMkDir = 936;
inline constexpr int kIdRemoteRmDir = 938;
inline constexpr int kIdRemoteView = 942;
inline constexpr int kIdRemoteExec = 9046;
inline constexpr int kIdRemoteRename = 948;
inline constexpr int kIdRemoteDelete = 946;
inline constexpr int kIdRemoteReList = 944;
inline constexpr int kIdRemoteDirInfo = 950;

// Between the panels and below them.
inline constexpr int kIdSend = 939;
inline constexpr int kIdReceive = 940;
inline constexpr int kIdAscii = 1851;
inline constexpr int kIdBinary = 1852;
inline constexpr int kIdAuto = 1853;

// The session buttons along the bottom edge.
inline constexpr int kIdConnect = 9000;
inline constexpr int kIdCancelButton = 9033;
inline constexpr int kIdShowLog = 9047;
inline constexpr int kIdInfo = 9041;
inline constexpr int kIdFixIt = 5130;
inline constexpr int kIdAbout32Bit = 9037;
inline constexpr int kIdQuit = 9042;

// The "FTP Menu".
inline constexpr int kCmdMenuConnect = 1320;
inline constexpr int kCmdMenuLater = 1321;
inline constexpr int kCmdMenuCwd = 1301;
inline constexpr int kCmdMenuPwd = 1309;
inline constexpr int kCmdMenuHelp = 1303;
inline constexpr int kCmdMenuSyst = 1304;
inline constexpr int kCmdMenuSite = 1305;
inline constexpr int kCmdMenuQuote = 1310;
inline constexpr int kCmdMenuList = 1306;
inline constexpr int kCmdMenuNlst = 1308;
inline constexpr int kCmdMenuRetr = 1311;
inline constexpr int kCmdMenuStor = 1314;
inline constexpr int kCmdMenuAssociate = 1601;
inline constexpr int kCmdMenuFixIt = 9036;
inline constexpr int kCmdMenuShowLog = 5557;
inline constexpr int kCmdMenu32Bit = 1500;

// Commands the program sends itself.
// Refresh the transfer-mode marks from the options. A code other than 0 is
// the type automatic mode chose for a transfer, taken first.
inline constexpr int kCmdRefreshModes = 8100;
// Enter in a mask field, after the field was copied into its mask.
inline constexpr int kCmdLocalMaskEnter = 9101;
inline constexpr int kCmdRemoteMaskEnter = 9102;
// Right button released over a control: show the "FTP Menu" at the pointer
// (code = the pointer's screen position, x in the low and y in the high
// 16 bits).
inline constexpr int kCmdFtpMenu = 9103;
// Posted when the engine found the control connection gone.
inline constexpr int kCmdConnectionLost = 9104;
// Backspace in a panel's lists: change to the parent directory.
inline constexpr int kCmdLocalParentDir = 9105;
inline constexpr int kCmdRemoteParentDir = 9106;

// The code of a control's command that the program sends itself (the
// remote ReList after a transfer): it is not the user's next command.
inline constexpr int kCodeProgramRequest = 100;
