/*
 * Joins the base and extension columns into one name, added as a directory or file.
 */
#include <cstring>

#include "listing/line_helpers.h"
#include "listing/listing_rules.h"

// Base name in columns 0 to 7, a blank, the extension in columns 9 to 11.
void ParseEightDotThreeLine(ListingTarget& target, char* line) {
    if (line[0] == ' ' || line[0] == '.' || std::strlen(line) < 14) return;
    line[12] = '\0';
    char name[13];
    std::memcpy(name, line, sizeof name);
    // A name without an extension keeps its padding blanks.
    if (line[9] != ' ') {
        line[8] = name[8] = '.';
        if (line[7] == ' ') {
            // Zeros in place of the padding end both parts: "READ     TXT" becomes "READ" and
            // ".TXT", joined as "READ.TXT".
            for (int i = 0; i < 12; ++i)
                if (line[i] == ' ') line[i] = '\0';
            size_t base = std::strlen(line);
            std::memcpy(name, line, base);
            std::strcpy(name + base, line + 8);
        }
    }
    if (HasDirMarker(line + 13))
        AddRemoteDirectory(target, name);
    else
        AddRemoteFile(target, name, line + 14);
}
