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
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) return "";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

std::string ProgramDirectory() {
    std::vector<char> buf(PATH_MAX);
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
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

static std::string RealPath(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return path;
    std::string result(real);
    std::free(real);
    return result;
}

std::string InstalledDataDirectory(const std::string& program_dir) {
    const std::string datadir = TW_INSTALL_DATADIR;
    const std::string tail = "/share/tarnwick";
    if (program_dir.empty() || datadir.size() < tail.size() ||
        datadir.compare(datadir.size() - tail.size(), tail.size(), tail) != 0)
        return "";
    std::string bin = datadir.substr(0, datadir.size() - tail.size()) + "/bin";
    return RealPath(bin) == RealPath(program_dir) ? datadir : "";
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string ParentDirectory(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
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
    if (!parent.empty() && parent != dir && !MakeDirectories(parent, mode)) return false;
    return mkdir(dir.c_str(), mode) == 0 || errno == EEXIST;
}

