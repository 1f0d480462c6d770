#include "listing/remote_lists.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "common/host_type_codes.h"
#include "common/program_options.h"
#include "listing/entry_format.h"
#include "session/session_state.h"

namespace {

// The order the sorted list gives its rows: by their texts, equal texts
// as they came.
void SortAsTheListDoes(std::vector<RemoteEntry>& files, bool longdir) {
    std::vector<std::string> texts(files.size());
    EntryTexts formatted;
    for (size_t i = 0; i < files.size(); ++i) {
        texts[i] = FormatEntry(files[i], longdir, formatted);
    }
    std::vector<size_t> order(files.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return gui::ListLess(texts[a], texts[b]); });
    std::vector<RemoteEntry> sorted;
    sorted.reserve(files.size());
    for (size_t i : order) sorted.push_back(std::move(files[i]));
    files = std::move(sorted);
}

}  // namespace

void ResetRemoteLists(const RemoteLists& lists) {
    // RSX lists directories as [group,user]; they gather across listings.
    if (g_live_profile.host_type != kHostTypeRsx) {
        lists.dirs->ResetContent();
        lists.dirs->AddString("..");
    }
    lists.files->ResetContent();
}

void FillRemoteLists(RemoteListing& listing, const RemoteLists& lists) {
    ResetRemoteLists(lists);
    gui::ListBox& dirs = *lists.dirs;
    gui::ListBox& files = *lists.files;
    const bool longdir = g_options.longdir;
    files.SetColumns(kEntryColumns);
    dirs.BeginBatch();
    files.BeginBatch();
    for (const RemoteEntry& d : listing.directories) dirs.AddString(d.name);
    if (files.IsSorted()) SortAsTheListDoes(listing.files, longdir);
    EntryTexts texts;
    size_t longest = 0;
    for (const RemoteEntry& entry : listing.files) {
        const std::string_view text = FormatEntry(entry, longdir, texts);
        // An entry shown with its information keeps its name beside it, for
        // what reads the name alone (a screen reader).
        const bool named = text.size() != entry.name.size();
        files.AddShownString(text, named ? std::string_view(entry.name) : std::string_view(), texts.shown);
        // Measured only for an entry longer than every one before it:
        // measuring each entry would cost more than the parse.
        if (text.size() > longest) {
            longest = text.size();
            files.SetHorizontalExtent(files.TextWidth(text) + 12 * lists.dialog_unit_x);
        }
    }
    files.EndBatch();
    dirs.EndBatch();
}
