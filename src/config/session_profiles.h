#pragma once
// Session profiles in the settings file: one section per profile, and the
// FIREWALL section that every profile shares.

#include <cstdint>
#include <string>

#include "platform/gui/list_box.h"
#include "session/session_state.h"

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
    int32_t type = 1;           // FIRETYPE
};
FirewallSection ReadFirewallSection();

// Fills the profile from the section named by profile.name and sets the
// layered program-wide options from it; may ask for the e-mail address of
// an anonymous login. Returns 1.
int LoadSessionProfile(SessionProfile& profile);
// Rewrites the profile's section from scratch.
void SaveSessionProfile(const SessionProfile& profile);
// Empties the list, then adds every section name but _config_.
void ListProfileNames(gui::ListBox& list);

// True for the user "anonymous" in any case.
bool IsAnonymousUser(const char* user);
// Asks "Enter your e-mail address:" while MAILADDR is empty and the user
// does not cancel. Returns MAILADDR.
const std::string& AskMailAddress();
