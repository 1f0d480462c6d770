/*
 * Adds a line's first word as a directory or file, skipping the match headings.
 */
#include <cstring>

#include "listing/line_helpers.h"
#include "listing/listing_rules.h"

void ParseFirstWordLine(ListingTarget& target, char* line) {
    if (BeginsWith(line, "Files match") || BeginsWith(line, "Directories match")) return;
    // Tested before the cut below, which hides the rest of the line.
    bool directory = HasDirMarker(line);
    if (char* blank = std::strchr(line, ' ')) *blank = '\0';
    if (directory)
        AddRemoteDirectory(target, line);
    else
        AddRemoteFile(target, line, line + 14);
}
