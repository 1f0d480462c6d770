#pragma once
// Starting another program as a process of its own, without a shell.

#include <string>
#include <vector>

namespace process {

// Runs words[0] (looked up in PATH when it holds no '/') with the other
// words as its arguments, in a new session of its own and with standard
// input from /dev/null; the program never waits for it to end. False when
// there are no words or the program could not be started.
bool StartDetachedProcess(const std::vector<std::string>& words);

}  // namespace process
