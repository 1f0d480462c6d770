#pragma once
// The live profile for the host a command line names.

#include <string>

#include "app/command_line_syntax.h"
#include "common/session_profile.h"

// Fills the live profile p's login from the host's own profile section when
// it has a HOST (user, password, account, port, TLS, initialize command,
// local directory), else for an anonymous login with the stored e-mail
// address; a port or TLS mode the request names wins over the section.
// The profile keeps its name, so that the start-up profile stays the one
// stored as last used. Returns the host to connect to.
std::string LoadUrlProfile(SessionProfile& p, const TransferRequest& request);
