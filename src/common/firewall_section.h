#pragma once
// The FIREWALL section of the settings file, which every profile shares,
// and the firewall texts of this run.

#include <cstdint>
#include <string>

inline constexpr const char* kFirewallSection = "FIREWALL";

// The firewall host, user and password as last shown or typed in the
// advanced profile dialog during this run; the login falls back on the
// password when the FIREWALL section stores none.
struct FirewallTexts {
    char host[80] = "";
    char user[80] = "";
    char password[80] = "";
};
extern FirewallTexts g_firewall;

// What the FIREWALL section holds.
struct FirewallSection {
    std::string host;
    std::string user;
    bool has_password = false;  // a non-empty PWD
    std::string password;       // decoded with user
    bool has_port = false;
    int32_t port = 21;
    int32_t type = 1;  // FIRETYPE
};
FirewallSection ReadFirewallSection();
