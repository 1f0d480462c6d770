#pragma once
// Program associations: section "Extensions" of win.ini in the
// configuration directory. Key: an extension without its dot, at most three
// characters; value: a command line in which "^" stands for the file name
// without its extension ("write.exe ^.doc").

#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kAssociationSection = "Extensions";

std::string AssociationsFile();
// The value for the extension (case does not matter), at most 254
// characters; "" when there is none.
std::string ReadAssociation(std::string_view extension);
// False when win.ini could not be written.
bool WriteAssociation(std::string_view extension, std::string_view command);
// Every key of the section in file order, as far as 1023 characters of
// names (each with its string end) hold them.
std::vector<std::string> AssociationKeys();
