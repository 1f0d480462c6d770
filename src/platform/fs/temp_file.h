#pragma once
// New temporary files in $TMPDIR (or /tmp).

#include <string>

// A new, empty file named prefix and six random characters; "" when none
// could be made.
std::string MakeTempFile(const char* prefix);
