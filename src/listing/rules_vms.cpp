/*
 * Reads NAME.TYPE;version lines for two systems with one routine: a line without ';' adds nothing,
 * a directory loses type and version, and a file keeps both.
 */
#include <cctype>
#include <cstdio>
#include <cstring>

#include "listing/line_helpers.h"
#include "listing/listing_rules.h"
#include "listing/remote_directory.h"

namespace {

// Names carry a version after ';'; a directory is a file of type DIR.
void ParseVersionedLine(ListingTarget& target, char* line, bool rsx) {
    if (line[0] == ' ') return;
    char* semi = std::strchr(line, ';');
    if (!semi) return;
    *semi = '\0';
    size_t n = std::strlen(line);
    if (n > 4 && std::strcmp(line + n - 4, ".DIR") == 0) {
        line[n - 4] = '\0';
        if (rsx) {
            // The name is a UIC, group then member: 001002 is [001,002].
            char uic[16];
            // With three characters or fewer there is no member: for "7.DIR" line + 3 would point
            // at the leftover "IR". The padded result is "[  7,   ]".
            const char* member = n - 4 > 3 ? line + 3 : "";
            std::snprintf(uic, sizeof uic, "[%3.3s,%3.3s]", line, member);
            AddRemoteDirectory(target, uic);
        } else {
            char* rest = AfterRemoteDirectory(target.session, line);
            AddRemoteDirectory(target, rest ? rest : line);
        }
        return;
    }
    *semi = ';';
    // The information is looked up before the cut after the version, which would hide it:
    // "A.TXT;12 5" gives the name "A.TXT;12" and the information "5".
    char* info = NextToken(semi);
    char* end = semi;
    while (*end == ';' || std::isdigit(static_cast<unsigned char>(*end))) ++end;
    *end = '\0';
    line[std::strcspn(line, " \t")] = '\0';
    char* name = line;
    if (!rsx)
        if (char* rest = AfterRemoteDirectory(target.session, line)) name = rest;
    AddRemoteFile(target, name, info);
}

}  // namespace

void ParseVmsLine(ListingTarget& target, char* line) { ParseVersionedLine(target, line, false); }

void ParseRsxLine(ListingTarget& target, char* line) { ParseVersionedLine(target, line, true); }
