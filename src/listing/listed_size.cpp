#include "listing/listed_size.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "listing/line_helpers.h"
#include "listing/unix_fields.h"
#include "session/session_temp_files.h"

namespace {

// The sizes of one listing file, read once for all the files a transfer
// takes from it; read again when the file has been written since.
struct ListedSizes {
    std::string path;
    struct stat identity {};
    std::unordered_map<std::string, int64_t> sizes;
};

std::mutex g_mutex;
ListedSizes g_listed;

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Plain files only: a link's line shows the link's own size, and its name
// runs on to the target.
void AddLine(std::unordered_map<std::string, int64_t>& sizes, char* line) {
    size_t n = std::strlen(line);
    while (n > 0 && (IsBlankOrTab(line[n - 1]) || line[n - 1] == '\r' || line[n - 1] == '\n'))
        line[--n] = '\0';
    if (line[0] != '-' || !IsUnixModeLine(line)) return;
    LsFields fields;
    char* name = UnixNameStart(line, &fields);
    if (!name || !fields.size.begin) return;
    errno = 0;
    const long long bytes = std::strtoll(fields.size.begin, nullptr, 10);
    if (errno == ERANGE || bytes <= 0) return;
    sizes.emplace(name, bytes);
}

void ReadListing(ListedSizes& listed, const std::string& path, const struct stat& identity) {
    listed.path = path;
    listed.identity = identity;
    listed.sizes.clear();
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return;
    char* line = nullptr;
    size_t capacity = 0;
    while (getline(&line, &capacity, f) >= 0) AddLine(listed.sizes, line);
    std::free(line);
    std::fclose(f);
}

}  // namespace

int64_t ListedFileSize(const std::string& name) {
    std::lock_guard lock(g_mutex);
    const std::string path = g_listing_file;
    struct stat identity {};
    if (path.empty() || ::stat(path.c_str(), &identity) != 0) return 0;
    if (path != g_listed.path || !SameFile(identity, g_listed.identity))
        ReadListing(g_listed, path, identity);
    auto found = g_listed.sizes.find(name);
    return found == g_listed.sizes.end() ? 0 : found->second;
}
