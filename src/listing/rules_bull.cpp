#include <cstring>

#include "common/text_helpers.h"
#include "listing/line_helpers.h"
#include "listing/listing_rules.h"

void ParseGcosLine(ListingTarget& target, char* line) {
    char* name = CutLastToken(line);
    if (std::strlen(line) <= 3 || !*name) return;
    if (BeginsWith(line, " d "))
        AddRemoteDirectory(target, name);
    else if (BeginsWith(line, " - "))
        AddRemoteFile(target, name, ColumnText(line, 14));
}

// The name is the word at or after column 43; the information is the line
// before it, or up to the end of the name when the name starts at column 43.
void ParseCp6Line(ListingTarget& target, char* line) {
    if (std::strlen(line) <= 44 || FindText(line, "t modified") || FindText(line, "s listed") ||
        line[2] == ':')
        return;
    char* name = line + 43;
    while (*name == ' ') *name++ = '\0';
    if (char* blank = std::strchr(name, ' ')) *blank = '\0';
    AddRemoteFile(target, name, line);
}
