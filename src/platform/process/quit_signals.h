#pragma once
// SIGTERM, SIGINT and SIGHUP end the program as its Quit command does: the
// running transfer is aborted, the temporary files go, and a command-line
// transfer exits with its failure status. The handler only notes the
// signal; the waits and the event loop act on it.

// Installs the handlers (once).
void InstallQuitSignals();
// The signal that came, 0 while none did.
int QuitSignal();
// Readable from the moment a signal came, for an event loop to watch; -1
// before InstallQuitSignals.
int QuitSignalFd();
