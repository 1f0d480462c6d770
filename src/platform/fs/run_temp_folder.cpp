/*
 * Hands out empty temporary files in one private folder, made at the first request and removed
 * with its files by RemoveRunTempFolder. Both public functions hold g_mutex while using g_folder,
 * which is empty while no folder exists.
 */
#include "platform/fs/run_temp_folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace fs {

namespace {

std::mutex g_mutex;
std::string g_folder;

// The caller holds g_mutex. g_folder is set only after mkdtemp succeeds, so a failure is retried
// at the next request.
bool EnsureFolder() {
    if (!g_folder.empty()) return true;
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/tarnwick-XXXXXX";
    if (!::mkdtemp(path.data())) return false;
    g_folder = path;
    return true;
}

}  // namespace

std::string MakeRunTempFile(const char* prefix) {
    std::lock_guard lock(g_mutex);
    if (!EnsureFolder()) return "";
    std::string path = g_folder + "/" + prefix + "XXXXXX";
    int fd = ::mkstemp(path.data());
    if (fd < 0) return "";
    ::close(fd);
    return path;
}

void RemoveRunTempFolder() {
    std::lock_guard lock(g_mutex);
    if (g_folder.empty()) return;
    if (DIR* d = ::opendir(g_folder.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                ::unlink((g_folder + "/" + e->d_name).c_str());
        }
        ::closedir(d);
    }
    ::rmdir(g_folder.c_str());
    g_folder.clear();
}

}  // namespace fs
