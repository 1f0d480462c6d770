#pragma once
// Logging the window's session in again after the server ended it while it
// was idle (ui/reconnect_pending.h).

#include "platform/gui/window.h"

// Before a command that needs the server, while ReconnectPending: asks
// "Reconnect to %s?". Yes logs in again with the live profile, returns to
// the remote folder the session was in, and returns true when logged in.
// No ends the session as a lost connection does, and returns false.
bool OfferReconnect(gui::Window& w);
