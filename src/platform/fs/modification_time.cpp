/*
 * Reads and sets modification times by path, following symbolic links and turning away all but
 * regular files.
 */
#include "platform/fs/modification_time.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace fs {

int SetModificationTime(const char* path, int64_t seconds, long nanoseconds) {
    struct stat st {};
    if (::stat(path, &st) != 0) return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the
    // modification time.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), nanoseconds}};
    return ::utimensat(AT_FDCWD, path, times, 0);
}

bool ModificationTime(const char* path, std::time_t* when) {
    struct stat st {};
    if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    *when = st.st_mtime;
    return true;
}

}  // namespace fs
