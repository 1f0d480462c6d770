#pragma once
// Command lines as words, the way a shell splits them, so that a configured
// command runs without a shell.

#include <string>
#include <string_view>
#include <vector>

namespace process {

// Blanks, tabs and line breaks separate words. Single quotes keep
// everything up to the next one; double quotes too, except that a backslash
// there escapes '"', '\', '$' and '`'; outside quotes a backslash escapes
// any character. A quote left open runs to the end of the text. Nothing is
// expanded: "$HOME" and "*" stay as written.
std::vector<std::string> SplitCommandWords(std::string_view line);

// A file name as a program's argument: one that begins with '-' gets "./"
// before it, so that no program takes it for an option.
std::string FileArgument(const std::string& name);

}  // namespace process
