#include "listing/remote_lists.h"

#include <algorithm>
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
    std::string_view text;
    if (g_options.longdir && info) {
        int n = std::snprintf(entry, sizeof entry, "%-12s\t| %s", name, info);
        if (n < 0) return;
        text = std::string_view(entry, std::min(static_cast<size_t>(n), kEntryChars));
    } else {
        text = std::string_view(name, strnlen(name, kEntryChars));
    }
    const size_t length = text.size();
    gui::ListBox& files = *target.lists.files;
    files.AddString(text);
    // Measured only for an entry longer than every one before it: measuring
    // each entry would cost more than the parse.
    if (length > target.longest) {
        target.longest = length;
        files.SetHorizontalExtent(files.TextWidth(text) + 12 * target.lists.dialog_unit_x);
    }
}
