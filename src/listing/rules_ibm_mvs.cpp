#include <cctype>
#include <cstring>
#include <strings.h>

#include "common/text_helpers.h"
#include "listing/line_helpers.h"
#include "listing/listing_rules.h"
#include "session/session_state.h"

namespace {

bool IsDataSetLine(const char* line) {
    return std::strlen(line) > 54 && !BeginsWith(line, "Migrated") && line[0] != ' ' &&
           !FindText(line, "Not Direct Acc") && !FindText(line, " VSAM ") && !FindText(line, "Lrecl");
}

}  // namespace

// Data set names start at column 54; a partitioned data set (PO) is shown
// as a directory.
void ParseMvsLine(ListingTarget& target, char* line) {
    if (IsDataSetLine(line)) {
        if (FindText(line, " PO ")) {
            AddRemoteDirectory(target, line + 54);
        } else if (line[9] == ' ' && std::isdigit(static_cast<unsigned char>(line[10]))) {
            line[9] = '\0';
            AddRemoteFile(target, line, line + 10);
        } else {
            line[53] = '\0';
            AddRemoteFile(target, line + 54, line);
        }
        return;
    }
    if (line[0] != ' ' && (line[9] == ' ' || std::strlen(line) <= 9)) {
        CutAt(line, 9);
        AddRemoteFile(target, line, nullptr);
    }
}

void ParseMvsKnetLine(ListingTarget& target, char* line) {
    const char* info = "";
    size_t word = std::strcspn(line, " \t");
    if (line[word]) {
        line[word] = '\0';
        info = line + word + 1;
    }
    char* name = line;
    const char* uid = g_live_profile.user;
    size_t uid_length = std::strlen(uid);
    if (strncasecmp(name, uid, uid_length) == 0 && name[uid_length] == '.') name += uid_length + 1;
    if (FindText(info, " PO "))
        AddRemoteDirectory(target, name);
    else
        AddRemoteFile(target, name, info);
}
