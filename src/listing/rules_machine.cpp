#include "common/program_options.h"
#include "listing/listing_rules.h"
#include "listing/mlsd_line.h"

// The folder itself and its parent are not entries of it (".." stays the
// directory list's own). A link is shown as the link of a UNIX listing
// is: as a directory or as a file, as VLINK says.
void ParseMachineLine(ListingTarget& target, char* line) {
    std::optional<MlsdLine> read = ParseMlsdLine(line);
    if (!read || read->self_or_parent) return;
    ListingEntry& entry = read->entry;
    // The name is the end of the line, so it ends where the line does.
    const char* name = entry.name.data();
    const bool as_directory =
        entry.kind == EntryKind::kDirectory || (entry.kind == EntryKind::kLink && g_options.vlink == 1);
    if (as_directory) {
        AddRemoteDirectory(target, name, entry.kind);
        return;
    }
    if (entry.kind == EntryKind::kLink && g_options.vlink != 0) return;
    AddRemoteEntry(target, entry);
}
