#include "common/text_helpers.h"
#include "listing/line_helpers.h"
#include "listing/listing_rules.h"

void ParseOs9Line(ListingTarget& target, char* line) {
    if (FindText(line, "Directory") || FindText(line, "Owner") || line[1] == '-') return;
    char* name = CutLastToken(line);
    if (ColumnText(line, 26)[0] == 'd')
        AddRemoteDirectory(target, name);
    else
        AddRemoteFile(target, name, ColumnText(line, 10));
}
