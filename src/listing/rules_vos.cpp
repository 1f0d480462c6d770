#include <cstring>

#include "common/program_options.h"
#include "common/text_helpers.h"
#include "common/vos_section.h"
#include "listing/line_helpers.h"
#include "listing/listing_rules.h"

namespace {

void AddLink(ListingTarget& target, char* line, char* name) {
    TrimRight(line);
    size_t n = std::strlen(line);
    // The line ended in "-> target" and the cut took the target: the link's
    // own name is the word before the arrow.
    if (n >= 2 && line[n - 2] == '-') {
        line[n - 2] = '\0';
        TrimRight(line);
        name = CutLastToken(line);
    }
    if (g_options.vlink == 0) {
        ListingEntry entry;
        entry.name = name;
        entry.kind = EntryKind::kLink;
        entry.info = line;
        AddRemoteEntry(target, entry);
    } else {
        AddRemoteDirectory(target, name, EntryKind::kLink);
    }
}

}  // namespace

// The listing comes in sections, each opened by a header line.
void ParseVosLine(ListingTarget& target, char* line) {
    if (BeginsWith(line, "Files:")) {
        target.session.vos_section = VosSection::kFiles;
        return;
    }
    if (BeginsWith(line, "Dirs:")) {
        target.session.vos_section = VosSection::kDirs;
        return;
    }
    if (BeginsWith(line, "Links:")) {
        target.session.vos_section = VosSection::kLinks;
        return;
    }
    if (std::strlen(line) <= 20) return;
    char* name = CutLastToken(line);
    switch (target.session.vos_section) {
    case VosSection::kFiles: AddRemoteFile(target, name, line); break;
    case VosSection::kDirs: AddRemoteDirectory(target, name); break;
    case VosSection::kLinks: AddLink(target, line, name); break;
    case VosSection::kNone: break;
    }
}
