#pragma once
// Session profiles in the settings file: one section per profile, and the
// FIREWALL section that every profile shares.

#include <cstdint>
#include <string>

#include "common/firewall_section.h"
#include "common/session_profile.h"
#include "platform/gui/list_box.h"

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
