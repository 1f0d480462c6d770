#pragma once
// The message log: the history of every status, protocol and error message,
// and the outlets (message area, log window) that show new messages.

#include <string>

// Adds one message. A text beginning "[" is a debug line, dropped while the
// debug switch is off. Safe from any thread.
void LogMessage(const char* text);
// printf-style into at most 255 characters, then LogMessage.
void LogFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Moves the view position one line back (-1) or forward (+1).
void ScrollMessageArea(int step);

void SetDebugMessages(bool on);
bool DebugMessages();

// History access for the outlets.
int MessageCount();
std::string MessageLine(int n);   // 0 = oldest
int MessageViewPosition();
