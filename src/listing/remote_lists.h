#pragma once
// The two remote lists a listing fills.

#include "common/remote_listing.h"
#include "platform/gui/list_box.h"
#include "session/session.h"

// The main window's remote directory list (sorted) and remote file list,
// and the horizontal dialog base unit of its layout.
struct RemoteLists {
    gui::ListBox* dirs = nullptr;
    gui::ListBox* files = nullptr;
    int dialog_unit_x = 0;
};

// Empties the lists (the directory list only unless the host type is 6019,
// then with "..").
void ResetRemoteLists(const Session& session, const RemoteLists& lists);

// Empties the lists and fills them from the listing in one batch each: the
// directory names, and each file entry as FormatEntry makes it. A sorted
// file list gets the file entries in its own order, which the listing then
// takes too, so that its files stay the list's rows. The horizontal extent
// follows the file entry with the most characters.
void FillRemoteLists(const Session& session, RemoteListing& listing, const RemoteLists& lists);
