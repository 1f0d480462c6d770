#pragma once
// One file fetched or sent from the command line, unattended:
//   host:full_path [local:full_path] [-ascii]
//   local:full_path host:full_path [-ascii]
// or an ftp://, file:// or // form of host:path, or -ask.

#include <cstddef>

#include "app/command_line_syntax.h"
#include "platform/gui/window.h"

struct Session;

inline constexpr const char* kCommandLineSyntax =
    "Syntax: Tarnwick host:full_path [local:full_path] [-ascii]\n"
    "        Tarnwick local:full_path host:full_path [-ascii]";

// What the program exits with after a command-line transfer: 0 once one
// succeeded, 1 until then, so that a script never takes a failure for a
// success.
extern int g_command_line_exit_status;

// False under a platform without a screen (offscreen, minimal) or without a
// display to connect to: nobody could answer a message box or a prompt.
bool RealDisplayPresent();

// Runs the transfer that text (size bytes, changed in place) names on
// session, whose profile comes in as the start-up profile: its host type,
// time-out and passive mode are used, the login is the host's. The
// transfer's settings are its own, so the program's options stay as they
// are. 1 when the transfer completed, else 0 after the message was shown:
// on standard error always, in a message box only where a display can show
// one (window, when given, is restored for it).
int RunCommandLineTransfer(Session& session, gui::Window* window, char* text, size_t size);
