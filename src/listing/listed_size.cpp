/*
 * Answers which size or time the session's current listing shows for a name. Both lookups hold
 * session.listed.lock while ReadCurrentListing parses the listing file again if its path or
 * identity changed, and then search the maps in session.listed. The session's listing_machine flag
 * decides whether lines are read as MLSD or in the ls style.
 */
#include "listing/listed_size.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "listing/line_helpers.h"
#include "listing/mlsd_line.h"
#include "listing/unix_fields.h"
#include "session/session.h"
#include "session/session_temp_files.h"

namespace {

// A file rewritten in place keeps its inode and device, so size and modification time, to the
// nanosecond, are compared too.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Plain files only: a link's line shows the link's own size, and its name
// runs on to the target.
void AddLine(std::unordered_map<std::string, int64_t>& sizes, char* line) {
    size_t n = std::strlen(line);
    // getline leaves the line end on the line, and the name runs to the end of the text, so both
    // would otherwise end up in the map's key.
    while (n > 0 && (IsBlankOrTab(line[n - 1]) || line[n - 1] == '\r' || line[n - 1] == '\n'))
        line[--n] = '\0';
    if (line[0] != '-' || !IsUnixModeLine(line)) return;
    LsFields fields;
    char* name = UnixNameStart(line, &fields);
    if (!name || !fields.size.begin) return;
    // strtoll reports overflow through errno but does not clear it on success, so an old ERANGE
    // would reject a good size.
    errno = 0;
    const long long bytes = std::strtoll(fields.size.begin, nullptr, 10);
    // A size of 0 is not stored, as ListedFileSize already returns 0 for a name it does not find.
    if (errno == ERANGE || bytes <= 0) return;
    // emplace keeps the first line when a name occurs twice.
    sizes.emplace(name, bytes);
}

// A file's line of an MLSD listing, with its size and time.
void AddMachineLine(ListedSizes& listed, const char* line) {
    const std::optional<MlsdLine> read = ParseMlsdLine(line);
    if (!read || read->entry.kind != EntryKind::kFile) return;
    const std::string name(read->entry.name);
    // The time is stored before the size is judged, so a file with a missing or zero size still
    // has its time.
    if (const std::optional<FileTime> time = ParseFtpTime(read->modify)) listed.times.emplace(name, *time);
    if (!read->entry.has_size || read->entry.size == 0 || read->entry.size > static_cast<uint64_t>(INT64_MAX))
        return;
    listed.sizes.emplace(name, static_cast<int64_t>(read->entry.size));
}

void ReadListing(ListedSizes& listed, const std::string& path, const struct stat& identity, bool machine) {
    listed.path = path;
    listed.identity = identity;
    // Emptied before the file is opened, so that a failed open leaves no names of the previous
    // listing behind.
    listed.sizes.clear();
    listed.times.clear();
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return;
    char* line = nullptr;
    size_t capacity = 0;
    while (getline(&line, &capacity, f) >= 0) {
        if (machine)
            AddMachineLine(listed, line);
        else
            AddLine(listed.sizes, line);
    }
    std::free(line);
    std::fclose(f);
}

// The listing file read into session.listed, if it changed since; false
// when there is none. Called with session.listed.lock held.
bool ReadCurrentListing(Session& session) {
    const std::string path = session.listing_file;
    struct stat identity {};
    // The identity is taken before the file is read. If the file grows during the read, the next
    // call sees a different identity and reads it again.
    if (path.empty() || ::stat(path.c_str(), &identity) != 0) return false;
    if (path != session.listed.path || !SameFile(identity, session.listed.identity))
        ReadListing(session.listed, path, identity, session.listing_machine);
    return true;
}

}  // namespace

int64_t ListedFileSize(Session& session, const std::string& name) {
    std::lock_guard lock(session.listed.lock);
    if (!ReadCurrentListing(session)) return 0;
    auto found = session.listed.sizes.find(name);
    return found == session.listed.sizes.end() ? 0 : found->second;
}

std::optional<FileTime> ListedFileTime(Session& session, const std::string& name) {
    std::lock_guard lock(session.listed.lock);
    if (!ReadCurrentListing(session)) return std::nullopt;
    auto found = session.listed.times.find(name);
    if (found == session.listed.times.end()) return std::nullopt;
    return found->second;
}
