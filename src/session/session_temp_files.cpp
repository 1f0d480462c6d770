#include "session/session_temp_files.h"

#include <unistd.h>

#include "platform/fs/run_temp_folder.h"
#include "session/session.h"

void MakeSessionTempFiles(Session& session) {
    // "" when no file could be made; the commands that need it then fail
    // to open it and say so.
    session.listing_file = fs::MakeRunTempFile("DIR");
    if (!session.listing_file.empty()) ::unlink(session.listing_file.c_str());
    session.menu_listing_file = fs::MakeRunTempFile("DIR");
    session.view_file = fs::MakeRunTempFile("DSP");
}

void RemoveSessionTempFiles(Session& session) {
    for (std::string* path : {&session.listing_file, &session.menu_listing_file, &session.view_file}) {
        if (!path->empty()) ::unlink(path->c_str());
    }
    fs::RemoveRunTempFolder();
}
