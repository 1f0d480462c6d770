#include <cctype>
#include <cstring>
#include <strings.h>

#include "common/text_helpers.h"
#include "listing/line_helpers.h"
#include "listing/listing_rules.h"
#include "listing/unix_fields.h"

namespace {

bool IsDataSetLine(const char* line) {
    return std::strlen(line) > 54 && !BeginsWith(line, "Migrated") && line[0] != ' ' &&
           !FindText(line, "Not Direct Acc") && !FindText(line, " VSAM ") && !FindText(line, "Lrecl");
}

// A data set line ends in the organisation and the data set name; the
// columns before them shift with the server's release and its settings.
struct Organisation {
    const char* text;
    bool partitioned;  // PDS and PDSE, shown as directories
};
constexpr Organisation kOrganisations[] = {
    {"PS", false}, {"PO", true}, {"PO-E", true}, {"DA", false}, {"IS", false},
};

// The data set name when the word before it is an organisation; nullptr
// otherwise.
char* NameAfterOrganisation(char* line, bool& partitioned) {
    char* name = LastToken(line);
    char* end = name;
    while (end > line && IsBlankOrTab(end[-1])) --end;
    char* start = end;
    while (start > line && !IsBlankOrTab(start[-1])) --start;
    size_t length = static_cast<size_t>(end - start);
    for (const Organisation& o : kOrganisations) {
        if (std::strlen(o.text) == length && std::strncmp(start, o.text, length) == 0) {
            partitioned = o.partitioned;
            return name;
        }
    }
    return nullptr;
}

// The block count that opens an ls-style listing of a z/OS UNIX directory.
bool IsTotalLine(char* line) {
    if (!BeginsWith(line, "total ")) return false;
    char* p = SkipBlanks(line + 6);
    while (IsDigit(*p)) ++p;
    return p > line + 6 && !*p;
}

}  // namespace

// Data set names follow the organisation, at column 54 in the classic
// layout; a partitioned data set is shown as a directory. z/OS UNIX
// directories come in ls style.
void ParseMvsLine(ListingTarget& target, char* line) {
    if (IsUnixModeLine(line)) {
        ParseUnixLine(target, line);
        return;
    }
    if (IsTotalLine(line)) return;
    if (IsDataSetLine(line)) {
        bool partitioned = false;
        if (char* name = NameAfterOrganisation(line, partitioned)) {
            if (partitioned) {
                AddRemoteDirectory(target, name);
            } else {
                name[-1] = '\0';
                AddRemoteFile(target, name, line);
            }
        } else if (FindText(line, " PO ")) {
            AddRemoteDirectory(target, SkipBlanks(line + 54));
        } else if (line[9] == ' ' && std::isdigit(static_cast<unsigned char>(line[10]))) {
            line[9] = '\0';
            AddRemoteFile(target, TrimRight(line), line + 10);
        } else {
            line[53] = '\0';
            AddRemoteFile(target, SkipBlanks(line + 54), line);
        }
        return;
    }
    // A member name fills up to nine columns; the blanks of the cut are no
    // part of it.
    if (line[0] != ' ' && (line[9] == ' ' || std::strlen(line) <= 9)) {
        CutAt(line, 9);
        AddRemoteFile(target, TrimRight(line), nullptr);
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
    const char* uid = target.session.profile.user;
    size_t uid_length = std::strlen(uid);
    if (strncasecmp(name, uid, uid_length) == 0 && name[uid_length] == '.') name += uid_length + 1;
    if (FindText(info, " PO "))
        AddRemoteDirectory(target, name);
    else
        AddRemoteFile(target, name, info);
}
