#pragma once
// Opening and ending the session from the main window: the connect/close
// toggle with its retries, the orderly close and the forced abort.

#include "platform/gui/window.h"

inline constexpr const char* kConnectLabel = "&Link-UP";
inline constexpr const char* kCloseLabel = "LA&TER";

// 9000 and 1320: closes the session when one is open, otherwise asks for a
// profile and logs in, retrying as the profile allows. Does nothing while
// a transfer or listing runs.
void ConnectOrClose(gui::Window& w, int command);
// Logs in with the live profile as it stands, without the dialog, and
// lists the remote folder it names.
void ConnectLiveProfile(gui::Window& w);
// Closes the data sockets and, with QUIT, the control connection; returns
// whether still connected (false). A second call arriving from inside the
// blocking calls of the first returns at once.
bool Disconnect(gui::Window& w);
void CloseSession(gui::Window& w);
// 1321 and 9042 while a command waits for the server: stop everything now.
// For 9042 the window then closes.
void AbortSession(gui::Window& w, int command);
// Closes listen_skt, data_skt and, after QUIT, ctrl_skt, each if open.
void CloseSessionSockets();
// The control connection was found gone: the session ends as at LATER,
// and the message area says so.
void EndLostSession(gui::Window& w);
