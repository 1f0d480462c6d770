/*
 * Moves a session profile between memory and its INI section, and lists the sections for a list
 * box. Loading fills the structure, with defaults for missing values, and also sets program-wide
 * options in g_options, so it changes more than the profile it is given. Saving drops the section
 * and writes it anew, leaving out many values that equal their defaults; the defaults in the two
 * directions therefore have to agree. The caller sets the profile's name before either call, since
 * it selects the section.
 */
#include "config/session_profiles.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "common/host_type_codes.h"
#include "common/ini_file.h"
#include "common/program_options.h"
#include "common/settings.h"
#include "common/stored_password.h"
#include "session/engine_questions.h"

namespace {

// Cuts the text to N - 1 characters and ends it with a zero. N comes from the array itself, so a
// plain pointer does not compile here.
template <size_t N>
void CopyField(char (&field)[N], const std::string& text) {
    std::snprintf(field, N, "%s", text.c_str());
}

template <size_t N>
void ReadField(const char* section, const char* key, char (&field)[N]) {
    IniReadString(section, key, "", field, N);
}

void WriteIfNotEmpty(const char* section, const char* key, const char* value) {
    if (value[0]) IniWriteString(section, key, value);
}

// The skipped value must be the default LoadSessionProfile uses for the key. Port 21 leaves no
// PORT line and loads as 21 again; port 2121 is written.
void WriteIfNot(const char* section, const char* key, int32_t value, int32_t skip) {
    if (value != skip) WriteIntSetting(section, key, value);
}

}  // namespace

bool IsAnonymousUser(const char* user) { return strcasecmp(user, "anonymous") == 0; }

const std::string& AskMailAddress() {
    char answer[128] = "";
    // An empty answer asks again; only a cancelled prompt leaves the loop with the address still
    // empty, so callers have to expect an empty result.
    while (g_options.mailaddr.empty()) {
        if (!Questions().Prompt(PromptKind::Plain, 270, answer, sizeof answer, "Enter your e-mail address:"))
            break;
        g_options.mailaddr = std::string(answer).substr(0, 127);
    }
    return g_options.mailaddr;
}

int LoadSessionProfile(SessionProfile& p) {
    const char* name = p.name;
    // A section without HOST uses its own name as the host.
    if (IniReadString(name, "HOST", "", p.host, sizeof p.host) == 0) CopyField(p.host, name);
    ReadField(name, "UID", p.user);

    p.save_password = false;
    std::string stored = IniReadString(name, "PWD", "", kStoredPasswordCapacity);
    // Decoding needs the user name, so UID is read before PWD, and a stored password without a
    // user is ignored.
    if (p.user[0] && !stored.empty()) {
        CopyField(p.password, DecodeStoredPassword(p.user, stored));
        p.save_password = true;
    } else {
        // The structure may still hold the password of a profile loaded earlier.
        p.password[0] = '\0';
    }

    // The mail address stands in for the missing password. save_password stays false, so
    // SaveSessionProfile writes no PWD line for it; a cancelled prompt leaves the password empty.
    if (IsAnonymousUser(p.user) && !p.password[0]) {
        CopyField(p.password, AskMailAddress());
        if (!g_options.mailaddr.empty()) WriteConfigString("MAILADDR", g_options.mailaddr.c_str());
    }

    ReadField(name, "DIR", p.remote_dir);
    ReadField(name, "ACT", p.account);
    p.use_firewall = ReadSessionInt(name, "FIREWALL", 0) != 0;
    p.host_type = IniReadInt(name, "TYPE", kHostTypeAuto);
    p.timeout = IniReadInt(name, "TIMEOUT", 65);
    // As the Options dialog takes it: a count of 0 or less would wrap and
    // never fire, which is no time-out at all.
    if (p.timeout <= 0) p.timeout = 65;
    ReadField(name, "LOCDIR", p.local_dir);
    ReadField(name, "INITCMD", p.init_cmd);
    p.port = IniReadInt(name, "PORT", 21);
    // Passive unless a profile or _config_ says otherwise: active data
    // connections fail behind almost every home router.
    p.passive = ReadSessionInt(name, "PASVMODE", 1) != 0;
    p.retries = IniReadInt(name, "RETRIES", 0);
    p.tls = ReadSessionInt(name, "TLS", 0);
    p.features = ReadSessionInt(name, "FEAT", 1) != 0;
    p.machine_listings = ReadSessionInt(name, "MLSD", 1) != 0;
    CopyField(p.charset, ReadSessionString(name, "CHARSET", sizeof p.charset));
    p.keepalive = ReadSessionInt(name, "KEEPALIVE", 0);
    p.keep_time = ReadSessionInt(name, "KEEPTIME", 1) != 0;
    p.extended_passive = ReadSessionInt(name, "EPSV", 0) != 0;

    ProgramOptions& o = g_options;
    // The current value is the fallback, so a key set neither in the profile nor in _config_
    // leaves the option as it is.
    o.recu = ReadSessionInt(name, "RECU", o.recu) != 0;
    o.stou = ReadSessionInt(name, "STOU", o.stou) != 0;
    o.bell = ReadSessionInt(name, "BELL", o.bell) != 0;
    o.prompt = ReadSessionInt(name, "PROMPT", o.prompt) != 0;
    o.doupdate = ReadSessionInt(name, "DOUPDATE", o.doupdate) != 0;
    o.sortlbx = ReadSessionInt(name, "SORTLBX", o.sortlbx) != 0;
    // MODE holds a character code, 73 for I, and is narrowed back to the letter.
    o.mode = static_cast<char>(ReadSessionInt(name, "MODE", o.mode));
    o.amode = ReadSessionInt(name, "AMODE", o.amode) != 0;
    o.vlink = ReadSessionInt(name, "VLINK", o.vlink);
    return 1;
}

void SaveSessionProfile(const SessionProfile& p) {
    const char* name = p.name;
    // Without this, a line left out below because its value is the default would keep its former
    // value.
    IniRemoveSection(name);
    IniWriteString(name, "HOST", p.host);
    IniWriteString(name, "UID", p.user);
    if (p.save_password) IniWriteString(name, "PWD", EncodeStoredPassword(p.user, p.password).c_str());
    WriteIfNotEmpty(name, "ACT", p.account);
    WriteIfNot(name, "TYPE", p.host_type, kHostTypeAuto);
    WriteIfNot(name, "TIMEOUT", p.timeout, 65);
    WriteIfNotEmpty(name, "LOCDIR", p.local_dir);
    WriteIfNotEmpty(name, "DIR", p.remote_dir);
    if (p.use_firewall) IniWriteString(name, "FIREWALL", "1");
    if (p.firewall_type != 0 && p.firewall_type != 99) WriteIntSetting(name, "FIRETYPE", p.firewall_type);
    WriteIfNot(name, "RETRIES", p.retries, 0);
    WriteIfNot(name, "PORT", p.port, 21);
    WriteIfNotEmpty(name, "INITCMD", p.init_cmd);
    WriteSessionOverride(name, "PASVMODE", p.passive ? 1 : 0);
    // Written only where they differ from the program-wide value, so a
    // profile without TLS, asking for the server's features, keeps the
    // lines it always had.
    if (p.tls != IniReadInt(kConfigSection, "TLS", 0)) WriteIntSetting(name, "TLS", p.tls);
    // An absent FEAT counts as 1 here as in LoadSessionProfile. With none in _config_, false
    // writes FEAT=0 and true writes nothing.
    if (p.features != (IniReadInt(kConfigSection, "FEAT", 1) != 0)) WriteIntSetting(name, "FEAT", p.features ? 1 : 0);
    if (p.machine_listings != (IniReadInt(kConfigSection, "MLSD", 1) != 0))
        WriteIntSetting(name, "MLSD", p.machine_listings ? 1 : 0);
    if (ReadConfigString("CHARSET", "", sizeof p.charset) != p.charset) IniWriteString(name, "CHARSET", p.charset);
    if (p.keepalive != IniReadInt(kConfigSection, "KEEPALIVE", 0)) WriteIntSetting(name, "KEEPALIVE", p.keepalive);
    if (p.keep_time != (IniReadInt(kConfigSection, "KEEPTIME", 1) != 0))
        WriteIntSetting(name, "KEEPTIME", p.keep_time ? 1 : 0);
    if (p.extended_passive != (IniReadInt(kConfigSection, "EPSV", 0) != 0))
        WriteIntSetting(name, "EPSV", p.extended_passive ? 1 : 0);
}

void ListProfileNames(gui::ListBox& list) {
    list.ResetContent();
    list.BeginBatch();
    for (const std::string& section : IniSectionNames())
        if (strcasecmp(section.c_str(), kConfigSection) != 0) list.AddString(section);
    list.EndBatch();
}
