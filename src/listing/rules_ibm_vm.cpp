/*
 * Turns a fixed-column line into a file entry, with or without the remote directory in front of
 * its name.
 */
#include <cstring>

#include "common/text_helpers.h"
#include "listing/line_helpers.h"
#include "listing/listing_rules.h"
#include "listing/remote_directory.h"

// The first 18 columns hold the file name and the file type; they are
// joined as NAME.TYPE.
void ParseVmLine(ListingTarget& target, char* line) {
    char kept = line[18];
    line[18] = '\0';
    TrimRight(line);
    if (char* blank = std::strchr(line, ' ')) {
        *blank = '.';
        char* rest = blank + 1;
        size_t run = std::strspn(rest, " ");
        if (run > 0) std::memmove(rest, rest + run, std::strlen(rest + run) + 1);
    }
    if (line[0] == '\0' || line[0] == ' ' || line[0] == '\t') return;

    if (char* name = AfterRemoteDirectory(target.session, line)) {
        const char* info = line + 19;
        // All 18 columns filled may mean a longer name was cut, so the character goes back and the
        // first blank ends the name instead.
        if (std::strlen(line) == 18) {
            line[18] = kept;
            info = nullptr;
            if (char* blank = std::strchr(line, ' ')) {
                *blank = '\0';
                info = blank + 1;
            }
        }
        AddRemoteFile(target, name, info);
        return;
    }
    unsigned char first = static_cast<unsigned char>(line[0]);
    // A leading blank became '.' above, so " A" arrives as ".A" and loses that character here.
    if (first == '.' || first < '!' || first > 127)
        AddRemoteFile(target, SqueezeName(line + 1, false), line + 19);
    else
        AddRemoteFile(target, line, line + 19);
}
