#include "listing/local_lists.h"

#include <cstdio>
#include <cstring>

#include "common/program_options.h"
#include "listing/entry_name.h"
#include "listing/path_box.h"
#include "platform/fs/directory_entries.h"
#include "platform/fs/known_folders.h"

std::string LocalFileInfo(std::time_t mtime, uint64_t size) {
    std::tm t{};
    ::localtime_r(&mtime, &t);
    char info[64];
    std::snprintf(info, sizeof info, "%02u%02u%02u %02u%02u %8llu", unsigned(t.tm_year),
                  unsigned(t.tm_mon + 1), unsigned(t.tm_mday), unsigned(t.tm_hour), unsigned(t.tm_min),
                  static_cast<unsigned long long>(size));
    return info;
}

void FillLocalLists(const Panel& panel) {
    const std::string cwd = CurrentDirectory();
    if (panel.controls) ShowPath(*panel.controls, panel.path_box, cwd, false);

    gui::ListBox* dirs = panel.List(panel.dirs);
    gui::ListBox* files = panel.List(panel.files);
    if (!dirs || !files) return;
    const bool longdir = g_options.longdir;
    // The root has no parent to go to.
    const bool at_root = cwd == "/";

    dirs->ResetContent();
    files->ResetContent();
    files->SetHorizontalExtent(0);
    dirs->BeginBatch();
    files->BeginBatch();
    size_t longest = 0;
    std::string entry;
    // The way back is there even when the folder cannot be read (entered
    // with search permission only), or the user would be trapped in it.
    if (!at_root) dirs->AddString("..");
    fs::ForEachEntry(".", longdir, [&](const fs::DirEntry& e) {
        if (e.is_dir) {
            if (e.name != "." && e.name != "..") dirs->AddString(e.name);
            return;
        }
        if (!fs::MaskMatches(panel.mask, e.name)) return;
        // The whole name is kept even when the entry grows long: a cut name
        // would not find its file again.
        std::string_view text = e.name;
        if (longdir) {
            entry.assign(e.name);
            if (entry.size() < 12) entry.append(12 - entry.size(), ' ');
            entry.append(kInfoSeparator);
            entry.append(LocalFileInfo(e.mtime, e.size));
            text = entry;
        }
        // The name goes beside the row: the padding would hide its own
        // trailing blanks.
        files->AddNamedString(text, e.name);
        if (text.size() > longest) {
            longest = text.size();
            files->SetHorizontalExtent(files->TextWidth(text) + 12 * panel.dialog_unit_x);
        }
    });
    dirs->EndBatch();
    files->EndBatch();
}
