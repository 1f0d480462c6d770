#pragma once
// Opening the control connection and logging in, directly or through one
// of the four kinds of FTP firewall of the FIREWALL section.

#include "common/session_profile.h"
#include "session/session_state.h"

struct Session;

// Logs in with the live profile (asking for a missing password or account);
// returns the control socket, or -1 on any failure with the socket closed.
int Login(Session& session, SessionProfile& profile);

// Login, tried again after a failure while the profile's retry count lasts
// (n retries make n + 1 attempts, using the count up) and no Cancel came.
int LoginWithRetries(Session& session, SessionProfile& profile);
