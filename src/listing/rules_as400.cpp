#include "common/text_helpers.h"
#include "listing/line_helpers.h"
#include "listing/listing_rules.h"

// Only member lines name something that can be fetched.
void ParseAs400Line(ListingTarget& target, char* line) {
    char* member = FindText(line, "*MEM");
    if (!member) return;
    *member = '\0';
    AddRemoteFile(target, LastToken(line), nullptr);
}
