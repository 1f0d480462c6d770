#include "listing/local_lists.h"

#include <cstdio>
#include <cstring>

#include "common/program_options.h"
#include "listing/entry_format.h"
#include "listing/entry_time.h"
#include "listing/path_box.h"
#include "platform/fs/directory_entries.h"
#include "platform/fs/known_folders.h"

namespace {

// The information of a local file entry: "%02u%02u%02u %02u%02u %8llu",
// year - 1900, month, day, hour and minute of the local last-write time,
// and the whole size.
const char* LocalFileInfo(const EntryTime& t, uint64_t size, char (&info)[64]) {
    std::snprintf(info, sizeof info, "%02u%02u%02u %02u%02u %8llu", unsigned(t.year - 1900),
                  unsigned(t.month), unsigned(t.day), unsigned(t.hour), unsigned(t.minute),
                  static_cast<unsigned long long>(size));
    return info;
}

}  // namespace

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
    EntryTexts texts;
    char info[64];
    // The way back is there even when the folder cannot be read (entered
    // with search permission only), or the user would be trapped in it.
    if (!at_root) dirs->AddString("..");
    files->SetColumns(kEntryColumns);
    fs::ForEachEntry(".", longdir, [&](const fs::DirEntry& e) {
        if (e.is_dir) {
            if (e.name != "." && e.name != "..") dirs->AddString(e.name);
            return;
        }
        if (!fs::MaskMatches(panel.mask, e.name)) return;
        // The whole name is kept even when the entry grows long: a cut name
        // would not find its file again.
        ListingEntry entry;
        entry.name = e.name;
        if (longdir) {
            entry.has_size = true;
            entry.size = e.size;
            entry.time = LocalTime(e.mtime);
            entry.info = LocalFileInfo(entry.time, e.size, info);
        }
        FormatEntry(entry, longdir, texts);
        const std::string& text = texts.text;
        // The name goes beside the row: the padding would hide its own
        // trailing blanks.
        files->AddShownString(text, e.name, texts.shown);
        if (text.size() > longest) {
            longest = text.size();
            files->SetHorizontalExtent(files->TextWidth(text) + 12 * panel.dialog_unit_x);
        }
    });
    dirs->EndBatch();
    files->EndBatch();
}
