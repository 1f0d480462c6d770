#include "common/ascii_extensions.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "common/program_options.h"
#include "platform/fs/known_folders.h"

namespace {

// Entries are read in pieces of at most 9 characters, so a longer line
// counts as several entries.
constexpr size_t kPieceSize = 10;

// The next piece without its line end; false at the end of the file.
bool NextEntry(FILE* file, char (&entry)[kPieceSize]) {
    if (!std::fgets(entry, sizeof entry, file)) return false;
    entry[std::strcspn(entry, "\r\n")] = '\0';
    return true;
}

}  // namespace

int IsAsciiExtension(const char* name) {
    const size_t length = std::strcspn(name, ";");
    FILE* file = std::fopen(g_options.ext_path.c_str(), "r");
    if (!file) return length > 4 && strncasecmp(name + length - 4, ".TXT", 4) == 0 ? 1 : 0;
    char entry[kPieceSize];
    int match = 0;
    while (!match && NextEntry(file, entry)) {
        const size_t n = std::strlen(entry);
        if (n >= 2 && n <= length && strncasecmp(entry, name + length - n, n) == 0) match = 1;
    }
    std::fclose(file);
    return match;
}

void LoadExtensionList(gui::ListBox& list) {
    list.ResetContent();
    FILE* file = std::fopen(g_options.ext_path.c_str(), "r");
    if (!file) {
        list.AddString(".TXT");
        return;
    }
    char entry[kPieceSize];
    while (NextEntry(file, entry))
        if (std::strlen(entry) >= 2) list.AddString(entry);
    std::fclose(file);
}

namespace {

FILE* CreateListFile(const std::string& path) {
    const std::string dir = ParentDirectory(path);
    if (!dir.empty()) MakeDirectories(dir, 0700);
    return std::fopen(path.c_str(), "w");
}

}  // namespace

void SaveExtensionList(gui::ListBox& list) {
    FILE* file = CreateListFile(g_options.ext_path);
    if (!file) {
        // The list installed with the program cannot be written; the user's
        // own copy goes to the configuration directory and is used from now on.
        const std::string own = JoinPath(ConfigDirectory(), "TARNWICK.EXT");
        if (own == g_options.ext_path || !(file = CreateListFile(own))) return;
        g_options.ext_path = own;
    }
    for (int i = 0; i < list.GetCount(); ++i) {
        const std::string entry = list.GetText(i);
        if (entry.size() >= 2) std::fprintf(file, "%s\n", entry.c_str());
    }
    std::fclose(file);
}
