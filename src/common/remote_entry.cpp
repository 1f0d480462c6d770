/*
 * Strips trailing blanks, tabs, CR and LF from a listed name for use in commands, unless the entry
 * marks its name as exact.
 */
#include "common/remote_entry.h"

// The view points into name, so it lasts only while the entry stays unchanged.
std::string_view RemoteEntry::CommandName() const { return exact_name ? std::string_view(name) : ::CommandName(name); }

std::string_view CommandName(std::string_view name) {
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r' || name.back() == '\n'))
        name.remove_suffix(1);
    return name;
}
