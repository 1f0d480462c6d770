/*
 * Fills a session profile for one request in layers: cleared fields and defaults, then the host's
 * configuration section, then the request's own TLS mode and port, and last the login data. Later
 * layers overwrite earlier ones, so the order matters. Fields that no layer sets, such as the host
 * type, keep the caller's values.
 */
#include "app/url_profile.h"

#include <cstdio>
#include <cstring>

#include "common/ini_file.h"
#include "common/program_options.h"
#include "common/settings.h"
#include "common/stored_password.h"
#include "config/session_profiles.h"
#include "session/secure_connection.h"

namespace {

constexpr const char* kNoProfileSection = "Tarnwick";

template <size_t N>
void CopyField(char (&field)[N], const std::string& value) {
    // Cuts a value that is too long to N - 1 characters and still ends it with a null.
    std::snprintf(field, N, "%s", value.c_str());
}

// The host's own section, when it has a HOST, is the profile; returns the
// host to connect to and the stored password ("" for none).
std::string ApplyProfileSection(SessionProfile& p, const std::string& name, std::string& stored_password) {
    const char* section = name.c_str();
    const std::string host = IniReadString(section, "HOST", "", 80);
    if (host.empty()) {
        // Without a section, only the firewall switch is read here; port and TLS mode stay as the
        // caller set them.
        p.use_firewall = IniReadInt(kNoProfileSection, "FIREWALL", 0) != 0;
        return name.substr(0, 79);
    }
    CopyField(p.user, IniReadString(section, "UID", "", 80));
    // Stays encoded for now: decoding it takes the user name as well.
    stored_password = IniReadString(section, "PWD", "", kStoredPasswordCapacity);
    CopyField(p.account, IniReadString(section, "ACT", "", 80));
    p.use_firewall = IniReadInt(section, "FIREWALL", 0) != 0;
    p.port = IniReadInt(section, "PORT", 21);
    p.tls = ReadSessionInt(section, "TLS", kTlsNone);
    p.features = ReadSessionInt(section, "FEAT", 1) != 0;
    p.machine_listings = ReadSessionInt(section, "MLSD", 1) != 0;
    CopyField(p.charset, ReadSessionString(section, "CHARSET", sizeof p.charset));
    p.keepalive = ReadSessionInt(section, "KEEPALIVE", 0);
    p.keep_time = ReadSessionInt(section, "KEEPTIME", 1) != 0;
    p.extended_passive = ReadSessionInt(section, "EPSV", 0) != 0;
    CopyField(p.init_cmd, IniReadString(section, "INITCMD", "", 80));
    CopyField(p.local_dir, IniReadString(section, "LOCDIR", "", 150));
    return host;
}

void FillLoginData(SessionProfile& p, const std::string& stored_password) {
    if (!p.user[0])
        CopyField(p.user, "anonymous");
    else if (!stored_password.empty())
        CopyField(p.password, DecodeStoredPassword(p.user, stored_password));
    // Also covers a section whose UID is anonymous: the mail address then replaces the password
    // decoded above.
    if (std::strcmp(p.user, "anonymous") == 0) CopyField(p.password, g_options.mailaddr);
}

}  // namespace

std::string LoadUrlProfile(SessionProfile& p, const TransferRequest& request) {
    p.user[0] = p.password[0] = p.account[0] = p.init_cmd[0] = p.local_dir[0] = '\0';
    p.port = 21;
    p.use_firewall = false;
    p.tls = IniReadInt(kConfigSection, "TLS", kTlsNone);
    g_firewall = FirewallTexts{};

    std::string stored_password;
    const std::string host = ApplyProfileSection(p, request.host_name, stored_password);
    CopyField(p.host, host);
    // A plain host:path leaves kTlsNone in the request, which must not switch off the profile's
    // TLS mode.
    if (request.tls != kTlsNone) p.tls = request.tls;
    // What the URL names is what the user asked for, over any profile.
    if (request.port != 0) p.port = request.port;
    FillLoginData(p, stored_password);
    return host;
}
