#include <cstring>

#include "common/text_helpers.h"
#include "listing/line_helpers.h"
#include "listing/listing_rules.h"
#include "listing/unix_fields.h"

namespace {

// The path that follows the object type word (say "*STMF") of a line: it
// runs to the end of the line and may hold blanks. nullptr when the line
// has no such word; empty when nothing follows it.
char* PathAfterType(char* line, const char* type) {
    size_t length = std::strlen(type);
    for (char* p = FindText(line, type); p; p = FindText(p + 1, type)) {
        if ((p == line || IsBlankOrTab(p[-1])) && (!p[length] || IsBlankOrTab(p[length]))) {
            return SkipBlanks(p + length);
        }
    }
    return nullptr;
}

}  // namespace

// Members, stream files and directories name something that can be fetched
// or entered; the name is the path after the type. A server in the UNIX
// list format sends ls-style lines instead.
void ParseAs400Line(ListingTarget& target, char* line) {
    if (IsUnixModeLine(line)) {
        ParseUnixLine(target, line);
        return;
    }
    if (char* path = PathAfterType(line, "*STMF")) {
        AddRemoteFile(target, path, nullptr);
        return;
    }
    if (char* path = PathAfterType(line, "*DIR")) {
        AddRemoteDirectory(target, path);
        return;
    }
    char* path = PathAfterType(line, "*MEM");
    if (path && *path) {
        AddRemoteFile(target, path, nullptr);
        return;
    }
    // A line without a path after "*MEM" names the member before it.
    char* member = FindText(line, "*MEM");
    if (!member) return;
    *member = '\0';
    AddRemoteFile(target, LastToken(line), nullptr);
}
