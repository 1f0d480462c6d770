#include "listing/remote_lists.h"

#include <cstring>

#include "common/program_options.h"

void AddRemoteDirectory(ListingTarget& target, const char* name) {
    if (!name || !*name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return;
    target.lists.dirs->AddString(name);
}

void AddRemoteFile(ListingTarget& target, const char* name, const char* info) {
    if (!name) return;
    ListingEntry entry;
    entry.name = name;
    entry.info = info;
    AddRemoteEntry(target, entry);
}

void AddRemoteEntry(ListingTarget& target, const ListingEntry& entry) {
    if (entry.name.empty()) return;
    FormatEntry(entry, g_options.longdir, target.texts);
    const std::string& text = target.texts.text;
    gui::ListBox& files = *target.lists.files;
    // An entry shown with its information keeps its name beside it, for
    // what reads the name alone (a screen reader).
    const bool named = text.size() != entry.name.size();
    files.AddShownString(text, named ? std::string_view(entry.name) : std::string_view(), target.texts.shown);
    // Measured only for an entry longer than every one before it: measuring
    // each entry would cost more than the parse.
    if (text.size() > target.longest) {
        target.longest = text.size();
        files.SetHorizontalExtent(files.TextWidth(text) + 12 * target.lists.dialog_unit_x);
    }
}
