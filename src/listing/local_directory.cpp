#include "listing/local_directory.h"

#include <unistd.h>

int SetLocalDirectory(const char* path) {
    // One tree here: a "c:" in front names no drive, and such a path simply
    // does not exist.
    return ::chdir(path);
}
