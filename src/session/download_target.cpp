#include "session/download_target.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/known_folders.h"
#include "platform/fs/run_temp_folder.h"
#include "session/failure_reason.h"
#include "session/session.h"

namespace {

// The file a link leads to; a dangling link's target is created there.
std::string FollowLinks(const char* path) {
    if (char* real = realpath(path, nullptr)) {
        std::string resolved = real;
        std::free(real);
        return resolved;
    }
    char link[PATH_MAX];
    ssize_t n = readlink(path, link, sizeof link - 1);
    if (n <= 0) return path;
    link[n] = '\0';
    if (link[0] == '/') return link;
    const std::string dir = ParentDirectory(path);
    return dir.empty() ? std::string(link) : JoinPath(dir, link);
}

// A new, empty file in the destination's folder, named so that no one else
// takes it, with the old file's permissions (and owner, for root); "" when
// that folder cannot be written to.
std::string CreateSiblingFile(const std::string& path, const struct stat* existing) {
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    static std::mt19937 generator{std::random_device{}()};
    static std::mutex generator_lock;
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned tag;
        {
            std::lock_guard lock(generator_lock);
            tag = static_cast<unsigned>(generator());
        }
        char name[40];
        std::snprintf(name, sizeof name, ".tarnwick-%08x.part", tag);
        std::string candidate = dir + name;
        int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // A replaced file keeps what it would keep if it were
            // overwritten in place.
            if (existing) {
                if (geteuid() == 0 && fchown(fd, existing->st_uid, existing->st_gid) != 0) {
                    close(fd);
                    unlink(candidate.c_str());
                    return {};
                }
                fchmod(fd, existing->st_mode & 07777);
            }
            close(fd);
            return candidate;
        }
        if (errno != EEXIST) break;
    }
    return {};
}

bool FolderWritable(const std::string& path) {
    const std::string dir = ParentDirectory(path);
    return access(dir.empty() ? "." : dir.c_str(), W_OK | X_OK) == 0;
}

// Writes the received file over the destination. The room for all of it
// is taken first, so that a full disk or a quota fails the copy while the
// old content is still whole; the old file is cut to the new length last.
bool CopyInto(const std::string& from, const std::string& to) {
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    int out = fstat(in, &st) == 0 ? open(to.c_str(), O_WRONLY | O_CLOEXEC) : -1;
    bool ok = out >= 0 && (st.st_size == 0 || posix_fallocate(out, 0, st.st_size) == 0);
    char buffer[65536];
    while (ok) {
        ssize_t n = read(in, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            ok = errno == EINTR;
            continue;
        }
        for (ssize_t done = 0; ok && done < n;) {
            ssize_t w = write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            done += ok ? w : 0;
        }
    }
    close(in);
    if (ok && ftruncate(out, st.st_size) != 0) ok = false;
    if (out >= 0 && close(out) != 0) ok = false;
    return ok;
}

}  // namespace

bool PrepareDownload(Session& session, const char* path, DownloadTarget& target) {
    target = DownloadTarget{};
    target.destination = FollowLinks(path);
    const char* destination = target.destination.c_str();
    struct stat st {};
    if (stat(destination, &st) != 0) {
        if (errno == ENOENT) target.temp = CreateSiblingFile(target.destination, nullptr);
    } else if (S_ISDIR(st.st_mode)) {
        // Nothing to write into.
    } else if (access(destination, W_OK) != 0) {
        // It would have to be writable to be overwritten in place.
    } else if (!S_ISREG(st.st_mode)) {
        target.direct = true;
        target.temp = target.destination;
    } else if (st.st_nlink > 1 || !FolderWritable(target.destination)) {
        target.copy_back = true;
        target.temp = fs::MakeRunTempFile(".tarnwick-");
    } else {
        target.temp = CreateSiblingFile(target.destination, &st);
    }
    if (target.temp.empty()) {
        LogFailureReason(session, "FAILED TO OPEN %s FOR WRITE!", path);
        return false;
    }
    return true;
}

bool CommitDownload(Session& session, const DownloadTarget& target) {
    if (target.direct) return true;
    bool ok = target.copy_back ? CopyInto(target.temp, target.destination)
                               : rename(target.temp.c_str(), target.destination.c_str()) == 0;
    if (!ok) {
        LogFailureReason(session, "FAILED TO OPEN %s FOR WRITE!", target.destination.c_str());
        unlink(target.temp.c_str());
    } else if (target.copy_back) {
        unlink(target.temp.c_str());
    }
    return ok;
}

void DiscardDownload(const DownloadTarget& target) {
    if (!target.direct) unlink(target.temp.c_str());
}
