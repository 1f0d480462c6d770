/*
 * Strips a name to its last component, trailing slashes first, so "a/b/" gives "b" and "/" gives
 * nothing.
 */
#include "transfer/server_name.h"

std::string OneComponent(std::string_view name) {
    name = name.substr(0, name.find('\0'));
    while (!name.empty() && name.back() == '/') name.remove_suffix(1);
    if (const size_t slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (name == "." || name == "..") return {};
    return std::string(name);
}
