#pragma once
// Showing a text file: the one way every command does it.

#include <string>

// Starts the VIEWER command with the file as its last word (never through
// a shell); when VIEWER is empty or cannot be started, the built-in viewer
// shows the file.
void ShowTextFile(const std::string& path);
