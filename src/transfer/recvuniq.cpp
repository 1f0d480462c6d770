/*
 * Builds the local file name for a remote one. A name short enough for the file system and the
 * buffer is kept whole, after being confined by its origin: a server's name to its last component,
 * a typed one to a path below the current directory. Any other is cut to eight-plus-three from its
 * last component. The result is numbered while the folder already has it. The remote name must be
 * writable, because the reduction can change it in place.
 */
#include "transfer/recvuniq.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "common/host_type_codes.h"
#include "common/message_log.h"
#include "common/program_options.h"
#include "listing/line_helpers.h"

namespace {

constexpr size_t kLongNameLimit = 150;
// Room for the ".000" that numbering may add.
constexpr size_t kNumberRoom = 4;

bool Exists(const std::string& folder, const char* name) {
    struct stat st;
    // lstat does not follow links, so a dangling symbolic link also counts as a taken name.
    return lstat(folder.empty() ? name : (folder + "/" + name).c_str(), &st) == 0;
}

const char* LastComponent(const char* name) {
    const char* slash = std::strrchr(name, '/');
    const char* backslash = std::strrchr(name, '\\');
    const char* cut = slash > backslash ? slash : backslash;
    return cut ? cut + 1 : name;
}

// A typed name must not make a path outside the current directory either:
// an absolute one or one with a ".." component keeps only its last
// component.
std::string InsideCurrentDirectory(const char* name) {
    bool escapes = name[0] == '/';
    for (const char* p = name; *p && !escapes; ++p) {
        // Two dots count only as a whole component: "a/../b" escapes and becomes "b", while
        // "a/..b" stays as it is.
        const bool starts = p == name || p[-1] == '/';
        escapes = starts && p[0] == '.' && p[1] == '.' && (p[2] == '/' || p[2] == '\0');
    }
    return escapes ? std::string(LastComponent(name)) : std::string(name);
}

bool UsableWhole(const std::string& name) { return !name.empty() && name != "." && name != ".."; }

void ReduceToEightPlusThree(char* remote_name, int host_type, std::string& base, std::string& extension) {
    if (host_type == kHostTypeSpartacusKnet) {
        char* squeezed = SqueezeName(remote_name, true);
        if (squeezed != remote_name) std::memmove(remote_name, squeezed, std::strlen(squeezed) + 1);
    }
    const char* p = LastComponent(remote_name);
    while (*p == '.') ++p;
    // For "my:report.final.txt" the base stops after eight characters at "my_repor"; the search
    // below then finds the first dot after that point, and the extension becomes "fin".
    for (int n = 0; n < 8 && *p && *p != '.' && *p != ' '; ++n, ++p) base += *p == ':' ? '_' : *p;
    if (const char* dot = std::strchr(p, '.'))
        p = dot;
    else if (const char* blank = std::strchr(p, ' '))
        p = blank;
    while (*p == '.' || *p == ' ') ++p;
    for (int n = 0; n < 3 && *p && *p != '.' && *p != ' ' && *p != ';'; ++n, ++p) extension += *p;
}

}  // namespace

int recvuniq(char* local_name, size_t size, char* remote_name, NameFrom from, int host_type,
             const char* folder, bool numbering) {
    const std::string in = folder ? folder : "";
    std::string base;
    std::string extension;
    // pathconf gives -1 on failure or when there is no limit; that fails the test against 12, so
    // the name is reduced.
    const long limit = pathconf(folder ? folder : ".", _PC_NAME_MAX);
    const bool from_server = from == NameFrom::Server;
    const std::string whole = from_server ? OneComponent(remote_name) : InsideCurrentDirectory(remote_name);
    const size_t length = from_server ? whole.size() : std::strlen(remote_name);
    // A long name that would not fit the caller's buffer with a number
    // added is reduced like one over the limit.
    const bool long_names = limit > 12 && length < static_cast<size_t>(limit) && length < kLongNameLimit &&
                            length + kNumberRoom < size;
    if (long_names && UsableWhole(whole))
        base = whole;
    else
        ReduceToEightPlusThree(remote_name, host_type, base, extension);

    // Names such as ".." leave nothing once their leading dots are skipped.
    if (base.empty()) base = "aaremote";
    if (extension.empty())
        std::snprintf(local_name, size, "%s", base.c_str());
    else
        std::snprintf(local_name, size, "%s.%s", base.c_str(), extension.c_str());
    if (!numbering || !g_options.recu) return 1;

    for (unsigned i = 0; i < 99 && Exists(in, local_name); ++i) {
        LogFormat("[recvuniq] %s - %s - %s", base.c_str(), extension.c_str(), local_name);
        // A name kept whole has an empty extension here, so "a.txt" becomes "a.txt.000". A reduced
        // "report.txt" becomes "repor000.txt", its base cut to five to stay within eight.
        if (extension.empty())
            std::snprintf(local_name, size, "%s.%03u", base.c_str(), i);
        else if (base.size() <= 5)
            std::snprintf(local_name, size, "%s%03u.%s", base.c_str(), i, extension.c_str());
        else
            std::snprintf(local_name, size, "%-5.5s%03u.%s", base.c_str(), i, extension.c_str());
    }
    return 1;
}
