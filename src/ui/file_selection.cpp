/*
 * Reads from the file lists which files a command applies to: the selected ones for a transfer, or
 * the caret's one for a single-file action. Local names come from the list's own rows, while
 * remote rows are looked up in the session's listing, so list and listing must match row for row.
 */
#include "ui/file_selection.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "listing/entry_name.h"
#include "session/session.h"
#include "ui/control_table.h"
#include "ui/window_session.h"

namespace {

// The selected rows in list order.
std::vector<int> SelectedRows(const gui::ListBox& list) {
    std::vector<int> rows = list.GetSelItems();
    // The result is put in ascending order here, so callers do not depend on the order GetSelItems
    // uses.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CaretRow(const gui::ListBox& list) {
    const int caret = list.GetCaretIndex();
    // A caret outside the current rows, as in an empty list, becomes -1.
    return caret >= 0 && caret < list.GetCount() ? caret : -1;
}

}  // namespace

// Every selected entry: a selection cut short would report the files left
// out as done.
std::vector<std::string> SelectedLocalNames(gui::Window& w) {
    std::vector<std::string> names;
    const gui::ListBox* list = w.List(kIdLocalFiles);
    if (!list) return names;
    for (int row : SelectedRows(*list)) names.push_back(LocalEntryName(list, row));
    return names;
}

std::vector<RemoteEntry> SelectedRemoteEntries(gui::Window& w) {
    std::vector<RemoteEntry> entries;
    const gui::ListBox* list = w.List(kIdRemoteFiles);
    if (!list) return entries;
    const RemoteListing& listing = WindowSession().listing;
    // A row without a file entry in the listing is skipped.
    for (int row : SelectedRows(*list))
        if (std::optional<RemoteEntry> entry = RemoteFileAt(listing, row)) entries.push_back(std::move(*entry));
    return entries;
}

std::string CaretLocalName(gui::Window& w) {
    const gui::ListBox* list = w.List(kIdLocalFiles);
    const int row = list ? CaretRow(*list) : -1;
    return row < 0 ? std::string() : LocalEntryName(list, row);
}

std::string CaretRemoteName(gui::Window& w) {
    const gui::ListBox* list = w.List(kIdRemoteFiles);
    // Unlike the local side, the remote caret counts only while at least one row is selected.
    if (!list || list->GetSelCount() < 1) return {};
    const std::optional<RemoteEntry> entry = RemoteFileAt(WindowSession().listing, CaretRow(*list));
    return entry ? std::string(entry->CommandName()) : std::string();
}
