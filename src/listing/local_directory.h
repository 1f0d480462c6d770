#pragma once
// The local side's position: the process's current directory.

// Changes the current directory to path; 0 when it was changed, otherwise
// non-zero. Reports nothing: callers decide.
int SetLocalDirectory(const char* path);
