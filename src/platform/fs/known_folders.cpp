/*
 * Finds the program's folders from the working directory, /proc, the environment and the password
 * database, with the path helpers they share. The folder lookups give "" when they find nothing
 * and create nothing; MakeDirectories alone writes to disk. Nothing is cached, so each call asks
 * the system again.
 */
#include "platform/fs/known_folders.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

std::string CurrentDirectory() {
    std::vector<char> buf(PATH_MAX);
    // ERANGE means the buffer was too small, so it doubles; any other error ends the search.
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) return "";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

std::string ProgramDirectory() {
    std::vector<char> buf(PATH_MAX);
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
    // readlink cuts a long path silently and adds no terminator, so a full buffer counts as
    // failure.
    if (n <= 0 || static_cast<size_t>(n) >= buf.size()) return "";
    return ParentDirectory(std::string(buf.data(), static_cast<size_t>(n)));
}

std::string ConfigDirectory() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // The base directory convention ignores relative values.
    if (xdg && xdg[0] == '/') return JoinPath(xdg, "tarnwick");
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !home[0]) return "";
    return JoinPath(JoinPath(home, ".config"), "tarnwick");
}

std::string InstalledDataDirectory(const std::string& program_dir) {
    // Beside the bin folder, wherever the tree was installed: the configured
    // prefix, a staging folder (DESTDIR) or a prefix moved elsewhere.
    const std::string tail = "/bin";
    // "/usr/bin" gives "/usr/share/tarnwick"; "/bin" alone is too short and gives "".
    if (program_dir.size() <= tail.size() ||
        program_dir.compare(program_dir.size() - tail.size(), tail.size(), tail) != 0)
        return "";
    return ParentDirectory(program_dir) + "/share/tarnwick";
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string ParentDirectory(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    // "/usr" gives "/", not "", which would mean a bare name.
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool FileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool MakeDirectories(const std::string& dir, unsigned mode) {
    if (dir.empty()) return false;
    struct stat st;
    if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    std::string parent = ParentDirectory(dir);
    // Parents come first; the recursion stops at an existing folder or a bare name.
    if (!parent.empty() && parent != dir && !MakeDirectories(parent, mode)) return false;
    // EEXIST covers another process making dir after the stat above.
    return mkdir(dir.c_str(), mode) == 0 || errno == EEXIST;
}
