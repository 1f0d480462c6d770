/*
 * Has mkstemp pick a free name and create the file in one step, then closes it and returns the
 * path.
 */
#include "platform/fs/temp_file.h"

#include <cstdlib>
#include <unistd.h>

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
