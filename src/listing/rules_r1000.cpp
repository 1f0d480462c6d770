/*
 * Splits a line at its first blank into name and information, whose words decide between
 * directory, file and, for SESSION, nothing.
 */
#include <cstring>

#include "common/text_helpers.h"
#include "listing/listing_rules.h"

void ParseR1000Line(ListingTarget& target, char* line) {
    char* info = line + std::strcspn(line, " \t");
    if (*info) *info++ = '\0';
    while (*info == ' ') ++info;
    if (FindText(info, "DIRECTORY") || FindText(info, "WORLD"))
        AddRemoteDirectory(target, line);
    else if (!FindText(info, "SESSION"))
        AddRemoteFile(target, line, info);
}
