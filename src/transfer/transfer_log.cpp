#include "transfer/transfer_log.h"

#include <climits>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "common/ini_file.h"
#include "common/shown_text.h"
#include "platform/fs/known_folders.h"

namespace {

constexpr size_t kLogFileNameSize = 156;

// A local name that is already a full path (a dropped file) is its own
// place; only a relative one is taken from the current directory.
std::string LocalField(const char* local_name) {
    if (local_name[0] == '/') return local_name;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) cwd[0] = '\0';
    std::string field = cwd;
    if (field != "/") field += '/';
    return field + local_name;
}

// A relative name is kept in the configuration folder: taken from the
// current directory, it would leave a log in every download folder, which a
// "select all" then sends on. Without that folder nothing is logged.
std::string LogFilePath(const std::string& name) {
    if (name[0] == '/') return name;
    const std::string dir = ConfigDirectory();
    if (dir.empty() || !MakeDirectories(dir, 0700)) return "";
    return JoinPath(dir, name);
}

}  // namespace

void LogTransfer(TransferDirection direction, char type, const char* local_name, const char* host,
                 const char* remote_dir, const char* remote_name) {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // Whoever reads the log in a terminal must not get the server's control
    // characters raw.
    const std::string local = ShownText(LocalField(local_name));

    if (IniReadInt(kConfigSection, "dolog", 1) != 1) return;
    const std::string file =
        LogFilePath(IniReadString(kConfigSection, "logfile", "TARNWICK.LOG", kLogFileNameSize));
    if (file.empty()) return;
    // Owner-only: the log tells which hosts and files the user works with.
    const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    FILE* out = fdopen(fd, "a");
    if (!out) {
        close(fd);
        return;
    }
    std::fprintf(out, "%02d.%02d.%02d %02d:%02d %c %s %s %s %s %s\n", t.tm_year, t.tm_mon + 1, t.tm_mday,
                 t.tm_hour, t.tm_min, type == 'A' ? 'A' : 'B', local.c_str(),
                 direction == TransferDirection::Send ? "-->" : "<--", ShownText(host).c_str(),
                 ShownText(remote_dir).c_str(), ShownText(remote_name).c_str());
    std::fclose(out);
}
