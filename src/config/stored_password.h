#pragma once
// The form in which passwords are kept in the INI file: unchanged for the
// user "anonymous" (the password is an e-mail address), otherwise two
// upper-case hexadecimal digits per character, offset by its position.

#include <cstddef>
#include <string>
#include <string_view>

std::string EncodeStoredPassword(std::string_view user, std::string_view password);
std::string DecodeStoredPassword(std::string_view user, std::string_view stored);

// A stored password is two digits per character: room for all 79 of the
// password field, with the end of the text.
inline constexpr std::size_t kStoredPasswordCapacity = 160;
