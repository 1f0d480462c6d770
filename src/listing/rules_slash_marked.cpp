#include <cstring>

#include "listing/listing_rules.h"

namespace {

void AddMarkedName(ListingTarget& target, char* name) {
    size_t n = std::strlen(name);
    if (n > 0 && (name[n - 1] == '/' || name[n - 1] == '\\')) {
        name[n - 1] = '\0';
        AddRemoteDirectory(target, name);
    } else {
        AddRemoteFile(target, name, nullptr);
    }
}

}  // namespace

void ParseWinQvtLine(ListingTarget& target, char* line) {
    if (char* blank = std::strchr(line, ' ')) *blank = '\0';
    AddMarkedName(target, line);
}

// Macintosh names may hold blanks, so the whole line is the name.
void ParseMacNcsaLine(ListingTarget& target, char* line) { AddMarkedName(target, line); }
