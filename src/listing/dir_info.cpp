/*
 * Writes the entries of the current directory to a text file, one fixed-width line each.
 */
#include "listing/dir_info.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "platform/fs/directory_entries.h"
#include "platform/fs/known_folders.h"

int WriteDirInfo(const char* path) {
    std::FILE* out = std::fopen(path, "w");
    if (!out) return 1;
    std::fprintf(out, " Directory of %s\n\n", CurrentDirectory().c_str());
    fs::ForEachEntry(".", true, [&](const fs::DirEntry& e) {
        std::tm t{};
        ::localtime_r(&e.mtime, &t);
        const std::string name(e.name);
        // Both forms fill 42 characters, 30+1+5+6 or 30+1+10+1, so the dates line up. A longer
        // name is cut; a size over ten digits pushes the date right.
        if (e.is_dir)
            std::fprintf(out, "%-30.30s <DIR>      ", name.c_str());
        else
            std::fprintf(out, "%-30.30s %10llu ", name.c_str(), static_cast<unsigned long long>(e.size));
        std::fprintf(out, "%02u-%02u-%02u  %2u:%02u\n", unsigned(t.tm_year), unsigned(t.tm_mon + 1),
                     unsigned(t.tm_mday), unsigned(t.tm_hour), unsigned(t.tm_min));
    });
    std::fclose(out);
    return 1;
}
