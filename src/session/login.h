#pragma once
// Opening the control connection and logging in, directly or through one
// of the four kinds of FTP firewall of the FIREWALL section.

#include "common/session_profile.h"
#include "session/session_state.h"

struct Session;

// What a login takes besides the profile, fixed when it starts.
struct LoginSettings {
    // Nobody could answer: a missing password or account is not asked for,
    // and a certificate that does not verify is refused.
    bool unattended;
};

// The program's options as they stand now.
LoginSettings OptionLoginSettings();

// Logs in with the live profile (asking for a missing password or account);
// returns the control socket, or -1 on any failure with the socket closed.
int Login(Session& session, SessionProfile& profile, const LoginSettings& settings = OptionLoginSettings());

// Login, tried again after a failure while the profile's retry count lasts
// (n retries make n + 1 attempts, using the count up) and no Cancel came.
int LoginWithRetries(Session& session, SessionProfile& profile,
                     const LoginSettings& settings = OptionLoginSettings());
