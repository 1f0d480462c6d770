#pragma once
// Text from the server, made fit to be shown: a terminal or a log reader
// takes its control characters as commands (a title, a cleared screen).

#include <string>
#include <string_view>

// The text with every control character (0x00 to 0x1f, 0x7f, and the C1
// controls U+0080 to U+009F as UTF-8 writes them) written as \xNN; all
// other bytes stay as they are.
std::string ShownText(std::string_view text);
