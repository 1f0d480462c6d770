#include "session/session_temp_files.h"

#include <cstdlib>
#include <unistd.h>

std::string g_listing_file;
std::string g_view_file;

namespace {

// "" when no file could be made; the commands that need it then fail to
// open it and say so.
std::string MakeTempFile(const char* prefix)
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/" + prefix + "XXXXXX";
    int fd = ::mkstemp(path.data());
    if (fd < 0)
        return "";
    ::close(fd);
    return path;
}

}  // namespace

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
