#pragma once
// The transfer log: one line per file sent or received, appended to the
// file named by the logfile setting while dolog is exactly 1. A relative
// name is taken in the configuration folder, which the first line makes.

enum class TransferDirection { Send, Receive };

// Appends the line for one transfer, done in type (the type last sent to
// the host); the settings, the clock and the current directory are read
// now. A log file that cannot be opened is skipped without a word.
void LogTransfer(TransferDirection direction, char type, const char* local_name, const char* host,
                 const char* remote_dir, const char* remote_name);
