#include "session/session_temp_files.h"

#include <unistd.h>

#include "platform/fs/run_temp_folder.h"

std::string g_listing_file;
std::string g_menu_listing_file;
std::string g_view_file;

void MakeSessionTempFiles() {
    // "" when no file could be made; the commands that need it then fail
    // to open it and say so.
    g_listing_file = fs::MakeRunTempFile("DIR");
    if (!g_listing_file.empty()) ::unlink(g_listing_file.c_str());
    g_menu_listing_file = fs::MakeRunTempFile("DIR");
    g_view_file = fs::MakeRunTempFile("DSP");
}

void RemoveSessionTempFiles() {
    for (std::string* path : {&g_listing_file, &g_menu_listing_file, &g_view_file}) {
        if (!path->empty()) ::unlink(path->c_str());
    }
    fs::RemoveRunTempFolder();
}
