/*
 * Cuts a line at fixed columns into two names with their information; a closing slash or
 * backslash, looked for once trailing blanks are gone, makes the entry a directory.
 */
#include <cstring>

#include "common/text_helpers.h"
#include "listing/line_helpers.h"
#include "listing/listing_rules.h"

namespace {

void AddEntry(ListingTarget& target, char* name, const char* info) {
    TrimRight(name);
    size_t n = std::strlen(name);
    if (n == 0) return;
    if (name[n - 1] == '/' || name[n - 1] == '\\') {
        name[n - 1] = '\0';
        AddRemoteDirectory(target, name);
    } else {
        AddRemoteFile(target, name, info);
    }
}

}  // namespace

// Two entries a line, the second from column 41; the right one is added first.
void ParseTwoColumnLine(ListingTarget& target, char* line) {
    if (FindText(line, "Disk size")) return;
    if (std::strlen(line) > 41) {
        line[40] = '\0';
        char* right = line + 41;
        CutAt(right, 13);
        AddEntry(target, right, line + 55);
    }
    // After the cut above this measures the left half alone, whose name takes columns 0 to 12.
    if (std::strlen(line) > 12) {
        line[13] = '\0';
        AddEntry(target, line, line + 14);
    }
}
