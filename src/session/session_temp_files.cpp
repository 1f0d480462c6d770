#include "session/session_temp_files.h"

#include <unistd.h>

#include "platform/fs/temp_file.h"

std::string g_listing_file;
std::string g_view_file;

void MakeSessionTempFiles()
{
    g_listing_file = MakeTempFile("DIR");
    if (!g_listing_file.empty())
        ::unlink(g_listing_file.c_str());
    g_view_file = MakeTempFile("DSP");
}

void RemoveSessionTempFiles()
{
    for (std::string* path : {&g_listing_file, &g_view_file}) {
        if (!path->empty())
            ::unlink(path->c_str());
    }
}
