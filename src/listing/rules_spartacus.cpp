#include <cstring>

#include "common/text_helpers.h"
#include "listing/line_helpers.h"
#include "listing/listing_rules.h"

// The name, which may hold blanks, fills columns 0 to 22.
void ParseSpartacusLine(ListingTarget& target, char* line) {
    CutAt(line, 23);
    char* name = TrimRight(line);
    while (*name == ' ') ++name;
    if (std::strlen(name) < 2) return;
    char* info = line + 24;
    while (*info == ' ') ++info;
    AddRemoteFile(target, name, info);
}
