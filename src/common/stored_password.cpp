#include "common/stored_password.h"

namespace {

constexpr std::string_view kPlainUser = "anonymous";
constexpr std::size_t kMaxStored = 159;  // 79 characters, two digits each

int DigitValue(char c) {
    // Only "0"-"9" and "A"-"F" are real digits; anything else still decodes
    // by the same arithmetic, as files written by hand may hold it.
    unsigned char u = static_cast<unsigned char>(c);
    return u > '9' ? u - 55 : u - '0';
}

}  // namespace

std::string EncodeStoredPassword(std::string_view user, std::string_view password) {
    if (user == kPlainUser) return std::string(password);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string stored;
    stored.reserve(password.size() * 2);
    for (std::size_t i = 0; i < password.size() && stored.size() + 2 <= kMaxStored; ++i) {
        unsigned v = (i + static_cast<unsigned char>(password[i])) & 0xFF;
        stored += kHex[v >> 4];
        stored += kHex[v & 0xF];
    }
    return stored;
}

std::string DecodeStoredPassword(std::string_view user, std::string_view stored) {
    if (user == kPlainUser) return std::string(stored);
    std::string password;
    for (std::size_t k = 0; 2 * k + 1 < stored.size(); ++k) {
        int v = (16 * DigitValue(stored[2 * k]) + DigitValue(stored[2 * k + 1]) - static_cast<int>(k)) & 0xFF;
        // The password lives in a C string field; a zero byte would end it.
        if (v == 0) break;
        password += static_cast<char>(v);
    }
    return password;
}
