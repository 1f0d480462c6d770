/*
 * Trims a listed name for sending and looks up a file by its row.
 */
#include "listing/remote_entry.h"

std::string_view RemoteEntry::CommandName() const {
    std::string_view n = name;
    while (!n.empty() && (n.back() == ' ' || n.back() == '\t' || n.back() == '\r' || n.back() == '\n'))
        n.remove_suffix(1);
    // A view into name, valid only while name is unchanged.
    return n;
}

const RemoteEntry* RemoteFileAt(const RemoteListing& listing, int row) {
    if (row < 0 || static_cast<size_t>(row) >= listing.files.size()) return nullptr;
    return &listing.files[static_cast<size_t>(row)];
}
