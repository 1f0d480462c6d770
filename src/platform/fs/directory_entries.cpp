#include "platform/fs/directory_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <string>

namespace fs {

namespace {

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Iterative wildcard match with one backtrack point: linear for the usual
// masks, never exponential.
bool WildMatch(std::string_view mask, std::string_view name) {
    size_t m = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            star = m++;
            resume = n;
        } else if (m < mask.size() && (mask[m] == '?' || Fold(mask[m]) == Fold(name[n]))) {
            ++m;
            ++n;
        } else if (star != std::string_view::npos) {
            m = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

}  // namespace

bool MaskMatches(std::string_view mask, std::string_view name) {
    // Users of the old drive-letter systems type "*.*" for "everything";
    // names without an extension must not drop out of their lists.
    if (mask == "*.*") return true;
    return WildMatch(mask, name);
}

bool ForEachEntry(const char* dir, bool details, const std::function<void(const DirEntry&)>& visit) {
    DIR* d = ::opendir(dir);
    if (!d) return false;
    const int dfd = ::dirfd(d);
    DirEntry entry;
    while (const dirent* de = ::readdir(d)) {
        entry.name = de->d_name;
        entry.size = 0;
        entry.mtime = 0;
        const bool known = de->d_type != DT_UNKNOWN && de->d_type != DT_LNK;
        if (known && !details) {
            entry.is_dir = de->d_type == DT_DIR;
        } else {
            struct stat st;
            // A broken link has no target to follow: it is listed as the
            // file it is.
            if (::fstatat(dfd, de->d_name, &st, 0) != 0 &&
                ::fstatat(dfd, de->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                entry.is_dir = false;
            } else {
                entry.is_dir = S_ISDIR(st.st_mode);
                entry.size = static_cast<uint64_t>(st.st_size);
                entry.mtime = st.st_mtime;
            }
        }
        visit(entry);
    }
    ::closedir(d);
    return true;
}

}  // namespace fs
