/*
 * Keeps the program associations in one INI file, whose path is worked out anew at each call.
 * Single values go through the profile functions, while the key list comes from a scan of the
 * file's own lines, with headers, blank lines and comments told apart after trimming. No state is
 * kept between calls, so a listing shows the file as it stands.
 */
#include "common/associations.h"

#include <fstream>

#include "platform/fs/known_folders.h"
#include "platform/ini/profile_file.h"

namespace {

constexpr size_t kValueCapacity = 255;
constexpr size_t kKeyListCapacity = 1023;

std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string AssociationsFile() {
    const std::string dir = ConfigDirectory();
    return dir.empty() ? "win.ini" : JoinPath(dir, "win.ini");
}

std::string ReadAssociation(std::string_view extension) {
    return ReadProfileString(AssociationsFile(), kAssociationSection, extension, "", kValueCapacity);
}

bool WriteAssociation(std::string_view extension, std::string_view command) {
    return WriteProfileString(AssociationsFile(), kAssociationSection, extension, command);
}

std::vector<std::string> AssociationKeys() {
    std::vector<std::string> keys;
    std::ifstream in(AssociationsFile());
    std::string line;
    bool inside = false;
    size_t used = 0;
    while (std::getline(in, line)) {
        std::string_view t = Trim(line);
        if (!t.empty() && t.front() == '[') {
            t.remove_prefix(1);
            // A header without its "]" still counts: find then gives npos and substr takes the
            // rest of the line.
            inside = SameName(Trim(t.substr(0, t.find(']'))), kAssociationSection);
            continue;
        }
        if (!inside || t.empty() || t.front() == ';' || t.front() == '#') continue;
        const size_t eq = t.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view key = Trim(t.substr(0, eq));
        if (key.empty()) continue;
        // The list ends with one more string end, hence the room kept for it.
        if (used + key.size() + 1 >= kKeyListCapacity) break;
        // Each key costs its length and its string end, so three-letter keys take 4 each: 255 of
        // them fill 1020, and the next would reach 1024 and ends the list.
        used += key.size() + 1;
        keys.emplace_back(key);
    }
    return keys;
}
