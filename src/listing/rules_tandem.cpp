#include "common/text_helpers.h"
#include "listing/line_helpers.h"
#include "listing/listing_rules.h"

void ParseTandemLine(ListingTarget& target, char* line) {
    if (BeginsWith(line, "File")) return;
    CutAt(line, 10);
    AddRemoteFile(target, TrimRight(line), line + 11);
}
