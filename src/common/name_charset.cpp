#include "common/name_charset.h"

#include <iconv.h>

namespace {

// The whole text converted, or nothing when any of it does not convert:
// half a converted name would be neither the server's nor the user's.
bool Convert(std::string_view text, const char* to, const char* from, std::string& out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out.assign(text.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(text.data());
    size_t in_left = text.size();
    char* dest = out.data();
    size_t dest_left = out.size();
    bool done = iconv(cd, &in, &in_left, &dest, &dest_left) != static_cast<size_t>(-1) &&
                iconv(cd, nullptr, nullptr, &dest, &dest_left) != static_cast<size_t>(-1);
    iconv_close(cd);
    out.resize(out.size() - dest_left);
    return done && in_left == 0;
}

std::string Converted(std::string_view text, const char* to, const char* from) {
    std::string out;
    if (!from || !from[0] || !to || !to[0]) return std::string(text);
    return Convert(text, to, from, out) ? out : std::string(text);
}

}  // namespace

std::string NameForDisplay(std::string_view name, const char* charset) {
    return Converted(name, "UTF-8", charset);
}

std::string NameFromTyped(std::string_view typed, const char* charset) {
    return Converted(typed, charset, "UTF-8");
}
