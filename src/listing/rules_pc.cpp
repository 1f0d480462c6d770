#include <strings.h>

#include "listing/line_helpers.h"
#include "listing/listing_rules.h"

void ParsePcLine(ListingTarget& target, char* line) {
    if (strncasecmp(line, "Dirs:", 5) == 0) return;
    char* name = LastToken(line);
    if (!*name) return;
    if (HasDirMarker(line) || BeginsWith(line, "drwx") || BeginsWith(line, "dr-")) {
        AddRemoteDirectory(target, name);
        return;
    }
    // A line of one word has nothing before the name to show.
    if (name == line) {
        AddRemoteFile(target, name, nullptr);
        return;
    }
    name[-1] = '\0';
    AddRemoteFile(target, name, SqueezeInfo(line));
}

void ParsePcTcpLine(ListingTarget& target, char* line) {
    CutAt(line, 30);
    ParsePcLine(target, line);
}
