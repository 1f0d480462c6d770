#pragma once
// The toolkit's own diagnostics (a missing runtime folder, a font it cannot
// find). A script that runs a transfer should see only the program's own
// messages on standard error, but whether the command line names a transfer
// shows only after the options are read, and the toolkit speaks from its
// first moment: so its messages wait until start-up decides.

#include <string_view>

// One diagnostic: held, shown on standard error, or dropped.
void ToolkitMessage(std::string_view text);
// Start-up's decision: shown (the held ones now) or dropped from here on.
void ShowToolkitMessages(bool shown);
