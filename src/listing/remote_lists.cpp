#include "listing/remote_lists.h"

#include <cstring>
#include <string>
#include <string_view>

#include "common/program_options.h"
#include "listing/entry_name.h"

void AddRemoteDirectory(ListingTarget& target, const char* name) {
    if (!name || !*name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return;
    target.lists.dirs->AddString(name);
}

void AddRemoteFile(ListingTarget& target, const char* name, const char* info) {
    if (!name || !*name) return;
    std::string_view text = name;
    if (g_options.longdir && info) {
        // Kept for the next entry, so that a listing allocates no text per line.
        static thread_local std::string entry;
        entry.assign(name);
        if (entry.size() < kNamePadChars) entry.append(kNamePadChars - entry.size(), ' ');
        entry.append(kInfoSeparator);
        const size_t room = entry.size() < kEntryChars ? kEntryChars - entry.size() : 0;
        entry.append(info, strnlen(info, room));
        text = entry;
    }
    const size_t length = text.size();
    gui::ListBox& files = *target.lists.files;
    // An entry with its information keeps its name beside it, for what
    // reads the name alone (a screen reader).
    if (text.data() == name)
        files.AddString(text);
    else
        files.AddNamedString(text, name);
    // Measured only for an entry longer than every one before it: measuring
    // each entry would cost more than the parse.
    if (length > target.longest) {
        target.longest = length;
        files.SetHorizontalExtent(files.TextWidth(text) + 12 * target.lists.dialog_unit_x);
    }
}
