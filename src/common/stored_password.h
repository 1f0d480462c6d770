#pragma once
// The form in which passwords are kept in the INI file: unchanged for the
// user "anonymous" (the password is an e-mail address), otherwise two
// upper-case hexadecimal digits per character, offset by its position.

#include <cstddef>
#include <string>
#include <string_view>

// A stored password is two digits per character: room to read all 79.
inline constexpr size_t kStoredPasswordCapacity = 160;

std::string EncodeStoredPassword(std::string_view user, std::string_view password);
std::string DecodeStoredPassword(std::string_view user, std::string_view stored);
