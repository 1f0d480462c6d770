/*
 * Adds the text from column 54 as a directory or file, by column 0.
 */
#include <cstring>

#include "listing/listing_rules.h"

void ParseColumn54Line(ListingTarget& target, char* line) {
    if (std::strlen(line) <= 54) return;
    if (line[0] == 'd')
        AddRemoteDirectory(target, line + 54);
    else if (line[0] == '-')
        AddRemoteFile(target, line + 54, nullptr);
}
