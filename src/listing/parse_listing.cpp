#include "listing/parse_listing.h"

#include <cstring>

#include "common/host_type_codes.h"
#include "common/message_log.h"
#include "common/text_helpers.h"
#include "listing/listing_rules.h"
#include "session/session_state.h"

namespace {


void ResetLists(const RemoteLists& lists) {
    // RSX lists directories as [group,user]; they gather across listings.
    if (g_live_profile.host_type != kHostTypeRsx) {
        lists.dirs->ResetContent();
        lists.dirs->AddString("..");
    }
    lists.files->ResetContent();
}

void ReadLines(std::FILE* file, ListingTarget& target) {
    ListingRule rule = RuleForHostType(g_live_profile.host_type);
    // Past the end of the current line the buffer holds only zeros, so a
    // rule that reads from a column beyond the line gets an empty text.
    char line[kListingPieceChars + 1] = {};
    while (std::fgets(line, sizeof line, file)) {
        size_t length = std::strlen(TrimRight(line));
        std::memset(line + length, 0, sizeof line - length);
        rule(target, line);
    }
}

}  // namespace

void ParseListingStream(std::FILE* file, const RemoteLists& lists) {
    ResetLists(lists);
    ListingTarget target{lists};
    lists.dirs->BeginBatch();
    lists.files->BeginBatch();
    ReadLines(file, target);
    lists.files->EndBatch();
    lists.dirs->EndBatch();
}

bool ParseListing(const char* path, const RemoteLists& lists) {
    std::FILE* file = std::fopen(path, "r");
    if (!file) {
        ResetLists(lists);
        LogFormat("couldn't open %s for read.", path);
        return false;
    }
    ParseListingStream(file, lists);
    std::fclose(file);
    return true;
}
