#pragma once
// A session that keeps itself alive (KEEPALIVE) and that the server ended
// while it was idle is not ended at once: it waits for the next command
// that needs the server, which offers to log in again (ui/reconnect.h).

// The window's session is such a session, waiting for that command.
bool ReconnectPending();
// The loss was just found and nothing runs: the session waits for the
// next command instead of ending now.
bool AwaitReconnect();
