/*
 * Gathers the shared firewall settings into one value, with flags that keep a missing password or
 * port apart from a stored one.
 */
#include "common/firewall_section.h"

#include "common/ini_file.h"
#include "common/stored_password.h"

FirewallTexts g_firewall;

namespace {}  // namespace

FirewallSection ReadFirewallSection() {
    FirewallSection fw;
    fw.host = IniReadString(kFirewallSection, "HOST", "", 80);
    fw.user = IniReadString(kFirewallSection, "UID", "", 80);
    std::string stored = IniReadString(kFirewallSection, "PWD", "", kStoredPasswordCapacity);
    fw.has_password = !stored.empty();
    if (fw.has_password) fw.password = DecodeStoredPassword(fw.user, stored).substr(0, 79);
    // Read as text too, since IniReadInt gives 21 both for a missing PORT and for a stored 21.
    fw.has_port = !IniReadString(kFirewallSection, "PORT", "", 16).empty();
    fw.port = IniReadInt(kFirewallSection, "PORT", 21);
    fw.type = IniReadInt(kFirewallSection, "FIRETYPE", 1);
    return fw;
}
