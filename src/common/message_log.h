#pragma once
// The message log: the history of every status, protocol and error message,
// and the outlets (message area, log window) that show new messages.

#include <string>
#include <string_view>
#include <vector>

// Adds one message, its control characters shown escaped (ShownText). A
// text beginning "[" is a debug line, dropped while the debug switch is off.
// Safe from any thread, and never waits for the UI thread: the outlets
// show the messages on the UI thread, in order, several at a time and at
// most once a frame.
void LogMessage(const char* text);
// printf-style into at most 255 characters, then LogMessage.
void LogFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Moves the view position one line back (-1) or forward (+1).
void ScrollMessageArea(int step);

// The host's refusal of what the user asked for stays in the message area
// over the messages that follow it (the refresh after a Delete) until the
// user's next command; the history and the log window take every message
// as before. Hold keeps the newest line that reads as reply (the refusal's
// last line, as the server sent it) and the line before it, the refused
// command, shown; scrolling moves on from them.
void HoldRefusalInView(const char* reply);
// The user's next command: the area follows the newest message again.
void ReleaseRefusal();

void SetDebugMessages(bool on);
bool DebugMessages();

// History access for the outlets.
int MessageCount();
std::string MessageLine(int n);  // 0 = oldest; "" outside the history
// The history's lines the outlets have shown already, oldest first: the
// ones still waiting come to an outlet with the next show.
std::vector<std::string> ShownMessageLines();
int MessageViewPosition();
// Empties the history, as at start-up.
void ClearMessageHistory();

// The two-line message area at the foot of the main window.
class MessageAreaOutlet {
public:
    virtual ~MessageAreaOutlet() = default;
    // Shows both lines; they are painted when the UI thread next handles
    // its events.
    virtual void ShowMessageLines(std::string_view upper, std::string_view lower) = 0;
};

// The log window: gets each message whole, uncut, oldest first.
class LogWindowOutlet {
public:
    virtual ~LogWindowOutlet() = default;
    virtual void AppendMessages(const std::vector<std::string>& texts) = 0;
};

// Plugs an outlet in (nullptr takes it out). Outlets are called on the UI
// thread of the gui platform (on the logging thread when none is set), so
// plug them in and out there.
void SetMessageAreaOutlet(MessageAreaOutlet* outlet);
void SetLogWindowOutlet(LogWindowOutlet* outlet);
