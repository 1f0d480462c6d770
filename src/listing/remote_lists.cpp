#include "listing/remote_lists.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "common/host_type_codes.h"
#include "common/name_charset.h"
#include "common/program_options.h"
#include "listing/entry_format.h"
#include "session/session.h"

namespace {

// The order the sorted list gives its rows: by their texts, equal texts
// as they came.
void SortAsTheListDoes(RemoteListing& listing, bool longdir) {
    const size_t count = listing.FileCount();
    std::vector<std::string> texts(count);
    EntryTexts formatted;
    for (size_t i = 0; i < count; ++i) texts[i] = FormatEntry(listing, i, longdir, formatted);
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return gui::ListLess(texts[a], texts[b]); });
    listing.OrderFiles(order);
}

}  // namespace

void ResetRemoteLists(const Session& session, const RemoteLists& lists) {
    // RSX lists directories as [group,user]; they gather across listings.
    if (session.profile.host_type != kHostTypeRsx) {
        lists.dirs->ResetContent();
        lists.dirs->AddString("..");
    }
    lists.files->ResetContent();
}

void FillRemoteLists(const Session& session, RemoteListing& listing, const RemoteLists& lists) {
    ResetRemoteLists(session, lists);
    gui::ListBox& dirs = *lists.dirs;
    gui::ListBox& files = *lists.files;
    const bool longdir = g_options.longdir;
    files.SetColumns(kEntryColumns);
    dirs.BeginBatch();
    files.BeginBatch();
    // Another character set than UTF-8 is shown converted; the item's own
    // text stays the name as the server spells it.
    const char* charset = session.profile.charset;
    for (size_t i = 0; i < listing.DirectoryCount(); ++i) {
        const std::string_view name = listing.Directory(i).name;
        if (charset[0])
            dirs.AddShownString(name, {}, NameForDisplay(name, charset));
        else
            dirs.AddString(name);
    }
    if (files.IsSorted()) SortAsTheListDoes(listing, longdir);
    EntryTexts texts;
    size_t longest = 0;
    for (size_t i = 0; i < listing.FileCount(); ++i) {
        const std::string_view text = FormatEntry(listing, i, longdir, texts);
        // An entry shown with its information keeps its name beside it, for
        // what reads the name alone (a screen reader).
        const std::string_view name = listing.File(i).name;
        const bool named = text.size() != name.size();
        if (charset[0])
            files.AddShownString(text, named ? name : std::string_view(),
                                 NameForDisplay(texts.shown.empty() ? text : texts.shown, charset));
        else
            files.AddShownString(text, named ? name : std::string_view(), texts.shown);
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
