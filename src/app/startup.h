#pragma once
// The program's entry once the user-interface platform exists: settings and
// the start-up profile, the main window, the posted start command, the
// message loop and the shut-down.

#include <string>

// The command line after the -i and -p options: a transfer to run, unattended,
// when it names one, or a folder to open.
extern char g_command_line[512];

// argv without the program name, joined with blanks as one command line.
std::string JoinArguments(int argc, char** argv);
struct Session;

// Runs the program on the platform set with gui::SetPlatform, with session
// installed as the window's for the run; returns the exit code. minimized
// asks for the window to start minimised.
int RunTarnwick(Session& session, const std::string& command_line, bool minimized);
// The steps after the message loop has ended.
void ShutDown();
