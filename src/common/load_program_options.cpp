/*
 * Turns the command line and the settings file into g_options and a live profile that so far has
 * only a name and starting values. The order matters: the settings file is settled first, as the
 * later reads go to it, then the profile name, under which the per-session flags are looked up.
 * The command line is walked by pointer, and what follows the options goes back to the caller. The
 * font keys are left to a separate call that works on the same settings path.
 */
#include "common/load_program_options.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "common/host_type_codes.h"
#include "common/ini_file.h"
#include "common/locate_program_file.h"
#include "common/message_log.h"
#include "common/program_options.h"
#include "common/session_profile.h"
#include "common/settings.h"
#include "common/startup_message.h"
#include "platform/fs/known_folders.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Blanks alone end a word; quotes mean nothing here, so a file name with a blank in it is cut at
// the blank.
char* SkipWord(char* p) {
    while (*p && !IsBlank(*p)) ++p;
    return p;
}

char* SkipBlanks(char* p) {
    while (IsBlank(*p)) ++p;
    return p;
}

// letter must be lower-case: 'i' - 'a' + 'A' gives 'I'. The rest of the word is not looked at, so
// "-ini" passes as -i.
bool StartsWithOption(const char* p, char letter) {
    return p[0] == '-' && (p[1] == letter || p[1] == letter - 'a' + 'A');
}

void ReportIniFallback(const char* format, const char* given) {
    g_options.ini_path = LocateProgramFile("TARNWICK.INI");
    char text[512];
    std::snprintf(text, sizeof text, format, given, g_options.ini_path.c_str());
    ShowStartupMessage(text);
}

// The -i option: its file name is cut out of the command line; returns
// the position after it and its blanks.
char* TakeIniOption(char* p) {
    p = SkipBlanks(SkipWord(p));
    char* name = p;
    p = SkipWord(p);
    // Ending the name here lets it be used in place as a C string; at the end of the command line
    // p must not step past the string end.
    if (*p) *p++ = '\0';
    p = SkipBlanks(p);
    if (std::strlen(name) < 2 || !FileExists(name)) {
        ReportIniFallback("Failed to locate %s, using %s", name);
        return p;
    }
    // A relative name is made absolute now: the current directory changes
    // with the local panel later.
    try {
        std::string path = JoinPath(CurrentDirectory(), name);
        // name was found above as given, so it stays usable when the joined path does not exist.
        g_options.ini_path = FileExists(path) ? path : name;
    } catch (const std::bad_alloc&) { ReportIniFallback("Alloc failed for %s, using %s", name); }
    return p;
}

void CopyName(char* dest, size_t size, const char* from, size_t len) {
    // Cuts an overlong name to leave room for the string end; size must be at least 1, or size - 1
    // wraps round.
    len = std::min(len, size - 1);
    std::memcpy(dest, from, len);
    dest[len] = '\0';
}

bool ReadFlag(const char* key, bool def) { return IniReadInt(kConfigSection, key, def ? 1 : 0) != 0; }

bool ReadSessionFlag(const char* profile, const char* key, bool current) {
    return ReadSessionInt(profile, key, current ? 1 : 0) != 0;
}

// A value out of range is moved to the nearest bound: with 80 to 4096, 20 becomes 80 and 10000
// becomes 4096.
int ReadLimited(const char* key, int def, int low, int high) {
    return std::clamp<int>(IniReadInt(kConfigSection, key, def), low, high);
}

}  // namespace

char* LoadProgramOptions(SessionProfile& live, char* command_line) {
    live.name[0] = live.user[0] = live.password[0] = live.remote_dir[0] = '\0';
    live.host_type = kHostTypeAuto;
    live.timeout = 65;
    g_options.mailaddr.clear();
    g_options.viewer.clear();

    // -i is looked for before -p and only at the start: "-i my.ini -p work host" settles the file,
    // then the name "work", and returns "host"; with -p first, -i stays in the returned text.
    char* rest = command_line;
    if (StartsWithOption(rest, 'i'))
        rest = TakeIniOption(rest);
    else
        g_options.ini_path = LocateProgramFile("TARNWICK.INI");
    g_options.help_path = LocateProgramFile("TARNWICK.HLP");
    g_options.ext_path = LocateProgramFile("TARNWICK.EXT");

    if (StartsWithOption(rest, 'p')) {
        char* name = SkipBlanks(SkipWord(rest));
        char* end = SkipWord(name);
        CopyName(live.name, sizeof live.name, name, static_cast<size_t>(end - name));
        rest = SkipBlanks(end);
    }
    if (!live.name[0]) {
        g_options.session = IniReadString(kConfigSection, "SESSION", "", sizeof live.name);
        CopyName(live.name, sizeof live.name, g_options.session.data(), g_options.session.size());
    }

    g_options.mailaddr = IniReadString(kConfigSection, "MAILADDR", "", 128);
    g_options.viewer = IniReadString(kConfigSection, "VIEWER", "", 120);

    // A missing key keeps the value in force here, while the settings read against start below go
    // back to their built-in default.
    g_options.verbose = ReadFlag("VERBOSE", g_options.verbose);
    g_options.hash = ReadFlag("HASH", g_options.hash);
    SetDebugMessages(g_options.verbose);

    const char* profile = live.name;
    g_options.recu = ReadSessionFlag(profile, "RECU", g_options.recu);
    g_options.stou = ReadSessionFlag(profile, "STOU", g_options.stou);
    g_options.bell = ReadSessionFlag(profile, "BELL", g_options.bell);
    g_options.prompt = ReadSessionFlag(profile, "PROMPT", g_options.prompt);
    g_options.doupdate = ReadSessionFlag(profile, "DOUPDATE", g_options.doupdate);
    g_options.sortlbx = ReadSessionFlag(profile, "SORTLBX", g_options.sortlbx);

    const ProgramOptions start;
    g_options.autosave = ReadFlag("AUTOSAVE", start.autosave);
    // Sizes and dates are what people look for in a file list: a settings
    // file that does not turn them off shows them.
    g_options.longdir = ReadFlag("LONGDIR", true);
    g_options.dblclk = IniReadInt(kConfigSection, "DBLCLK", start.dblclk);
    g_options.autostart = ReadFlag("AUTOSTART", g_options.autostart);
    g_options.layout = ReadFlag("LAYOUT", start.layout);
    g_options.bontop = ReadFlag("BONTOP", start.bontop);
    g_options.font = IniReadInt(kConfigSection, "FONT", start.font);
    g_options.scale = ReadFlag("SCALE", start.scale);
    g_options.vrfydel = ReadFlag("VRFYDEL", start.vrfydel);
    // The transfer buffer holds 4096 bytes.
    g_options.rbp = ReadLimited("RBP", start.rbp, 80, 4096);
    g_options.sbp = ReadLimited("SBP", start.sbp, 80, 4096);
    return rest;
}

void LoadFontOptions() {
    const ProgramOptions start;
    g_options.fheight = IniReadInt(kConfigSection, "FHEIGHT", start.fheight);
    g_options.fwidth = IniReadInt(kConfigSection, "FWIDTH", start.fwidth);
    g_options.fweight = IniReadInt(kConfigSection, "FWEIGHT", start.fweight);
    g_options.fpitch = ReadLimited("FPITCH", start.fpitch, 0, 255);
    g_options.fname = IniReadString(kConfigSection, "FNAME", start.fname.c_str(), 31);
}
