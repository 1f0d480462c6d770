#pragma once
// Enumerating a directory, and the file masks users type ("*.*", "*.txt").

#include <cstdint>
#include <ctime>
#include <functional>
#include <string_view>

namespace fs {

struct DirEntry {
    std::string_view name;  // valid only during the callback
    bool is_dir = false;    // a directory after following a symbolic link
    uint64_t size = 0;      // only when details were asked for
    std::time_t mtime = 0;  // only when details were asked for
};

// Calls visit for every entry of dir, "." and ".." included. With details
// off, size and time are not read (no stat per entry unless its kind is
// unknown or it is a link). False when dir cannot be opened.
bool ForEachEntry(const char* dir, bool details, const std::function<void(const DirEntry&)>& visit);

// Letter case ignored, "*" any run of characters, "?" one character; "*.*"
// matches every name, with or without a dot.
bool MaskMatches(std::string_view mask, std::string_view name);

}  // namespace fs
