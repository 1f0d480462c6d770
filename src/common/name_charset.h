#pragma once
// Names in the server's character set (a profile's CHARSET) shown and typed
// in UTF-8. The names themselves stay bytes: only what the user reads and
// types is converted. An empty character set, or a name that does not
// convert, is taken as it is (the window shows UTF-8 where it is valid and
// each other byte as its Latin-1 character).

#include <string>
#include <string_view>

// The name as the user reads it: from charset into UTF-8.
std::string NameForDisplay(std::string_view name, const char* charset);
// A name the user typed (UTF-8) as the server spells it, in charset.
std::string NameFromTyped(std::string_view typed, const char* charset);
