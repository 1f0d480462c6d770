#include "listing/remote_lists.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "common/program_options.h"

void AddRemoteDirectory(ListingTarget& target, const char* name) {
    if (!name || !*name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return;
    target.lists.dirs->AddString(name);
}

void AddRemoteFile(ListingTarget& target, const char* name, const char* info) {
    if (!name || !*name) return;
    char entry[kEntryChars + 1];
    int n = g_options.longdir && info ? std::snprintf(entry, sizeof entry, "%-12s\t| %s", name, info)
                                      : std::snprintf(entry, sizeof entry, "%s", name);
    if (n < 0) return;
    size_t length = static_cast<size_t>(n) < kEntryChars ? static_cast<size_t>(n) : kEntryChars;
    std::string_view text(entry, length);
    gui::ListBox& files = *target.lists.files;
    files.AddString(text);
    // Measured only for an entry longer than every one before it: measuring
    // each entry would cost more than the parse.
    if (length > target.longest) {
        target.longest = length;
        files.SetHorizontalExtent(files.TextWidth(text) + 12 * target.lists.dialog_unit_x);
    }
}
