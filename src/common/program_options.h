#pragma once
// The program-wide settings of the _config_ section, with their start
// values, and the located program files.

#include <string>

// The program name, the title of start-up message boxes.
inline constexpr const char* kProgramName = "Tarnwick";

struct ProgramOptions {
    std::string session;                // SESSION, 79
    std::string mailaddr;               // MAILADDR, 127
    std::string viewer;                 // VIEWER, 119; empty = built-in viewer
    bool verbose = false;               // VERBOSE
    bool hash = true;                   // HASH
    bool recu = false;                  // RECU
    bool stou = false;                  // STOU
    bool bell = true;                   // BELL
    bool prompt = false;                // PROMPT
    bool doupdate = true;               // DOUPDATE
    bool sortlbx = false;               // SORTLBX
    bool firewall = false;              // FIREWALL
    char mode = 'I';                    // MODE: 'A', 'I' or 'L'
    bool amode = false;                 // AMODE
    int vlink = 1;                      // VLINK
    bool autosave = false;              // AUTOSAVE
    bool longdir = false;               // LONGDIR; on when the settings file lacks it
    int dblclk = 0;                     // DBLCLK: 0 transfer, 1 view, 2 nothing
    bool autostart = true;              // AUTOSTART
    bool layout = false;                // LAYOUT
    bool bontop = false;                // BONTOP
    int font = 1;                       // FONT 0..4
    bool scale = false;                 // SCALE
    bool vrfydel = true;                // VRFYDEL
    int rbp = 4096;                     // RBP 80..4096
    int sbp = 512;                      // SBP 80..4096
    int fheight = -11;                  // FHEIGHT
    int fwidth = 0;                     // FWIDTH
    int fweight = 400;                  // FWEIGHT
    int fpitch = 49;                    // FPITCH
    std::string fname = "Courier New";  // FNAME, 30
    std::string loc;                    // LOC, 79
    bool maximize = false;              // MAXIMIZE

    // Not stored: the length of one reply time-out tick. Tests shorten it.
    // Not stored: nobody is there to answer a prompt (a command-line
    // transfer without a display), so prompts end as if cancelled.
    bool unattended = false;
    int timeout_tick_ms = 5000;

    // Full paths located at start-up.
    std::string ini_path = "TARNWICK.INI";
    std::string help_path = "TARNWICK.HLP";
    std::string ext_path = "TARNWICK.EXT";
};

extern ProgramOptions g_options;
