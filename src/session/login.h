#pragma once
// Opening the control connection and logging in, directly or through one
// of the four kinds of FTP firewall of the FIREWALL section.

#include "session/session_state.h"

// Logs in with the live profile (asking for a missing password or account);
// returns the control socket, or -1 on any failure with the socket closed.
// Retrying is the caller's business.
int Login(SessionProfile& profile);
