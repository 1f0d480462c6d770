// The INI reader on any file: every section it finds is read, and one key
// is written and removed again, which rewrites the rest.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/ini/profile_file.h"

namespace {

// One file for the whole run, removed when it ends.
struct ScratchFile {
    std::string path;
    ScratchFile() {
        const char* dir = std::getenv("TMPDIR");
        path = std::string(dir && *dir ? dir : "/tmp") + "/tw-ini-fuzz-XXXXXX";
        int fd = mkstemp(path.data());
        if (fd >= 0) close(fd);
    }
    ~ScratchFile() { std::remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFile scratch;
    const std::string& path = scratch.path;
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    char value[160];
    int sections = 0;
    for (const std::string& section : ProfileSectionNames(path)) {
        if (++sections > 16) break;
        ReadProfileString(path, section, "HOST", "", value, sizeof value);
        ReadProfileString(path, section, section, "d", value, 1);
        ReadProfileInt(path, section, "PORT", 21);
    }
    WriteProfileString(path, "fuzz", "key", "value");
    RemoveProfileKey(path, "fuzz", "key");
    RemoveProfileSection(path, "fuzz");
    std::remove((path + ".lock").c_str());
    return 0;
}
