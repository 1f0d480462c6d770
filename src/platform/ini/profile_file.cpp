/*
 * Reads and edits INI text by treating a file as a list of lines. A read loads the file afresh,
 * finds the first matching section and then the key, and takes no lock. A change goes through
 * Rewrite, which locks, reads, lets a callback edit the lines, joins them again and replaces the
 * file only if the bytes differ. Nothing is cached between calls, so changes by other processes
 * are seen at the next read. The parsing helpers return views into the line texts, which hold only
 * until those texts change.
 */
#include "platform/ini/profile_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/known_folders.h"
#include "platform/ini/file_lock.h"

namespace {

// Writers read, change and replace the whole file, so two of them must not
// interleave. Readers need no lock: a rename shows them one whole version.
std::mutex g_write_mutex;

// Keeping each line's own break lets Join give back untouched lines byte for byte, even in a file
// that mixes both kinds.
struct Line {
    std::string text;  // without its line break
    std::string eol;   // "\n", "\r\n" or "" for a last line without one
};

// Strips spaces and tabs only; the result is a view into s.
std::string_view Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Folds ASCII letters only, whatever the locale; other bytes, such as those of accented letters in
// UTF-8, must match exactly.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// Text after the "]" is ignored, and a missing "]" is tolerated because substr then takes the
// rest: "[ Main ] x" and "[Main" both name "Main". "[]" is a section with an empty name, which
// differs from nullopt, no section line.
std::optional<std::string_view> SectionName(std::string_view text) {
    std::string_view t = Trim(text);
    if (t.empty() || t.front() != '[') return std::nullopt;
    t.remove_prefix(1);
    return Trim(t.substr(0, t.find(']')));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// The first "=" divides the line, so "a = b=c" gives key "a" and value "b=c". Comment lines,
// section lines and lines with an empty key give nothing, and so pass through edits as plain text.
std::optional<KeyLine> KeyOf(std::string_view text) {
    std::string_view t = Trim(text);
    if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[') return std::nullopt;
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view key = Trim(t.substr(0, eq));
    if (key.empty()) return std::nullopt;
    return KeyLine{key, Trim(t.substr(eq + 1))};
}

// An empty file gives an empty string and a failed read gives nullopt; Rewrite depends on the
// difference.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string data;
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    // The error flag has to be read before fclose ends the stream.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return data;
}

// "a\r\nb" becomes {"a", "\r\n"} and {"b", ""}. A break at the end of the data starts no further
// empty line, so Join restores exactly what was split.
std::vector<Line> SplitLines(const std::string& data) {
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < data.size()) {
        size_t nl = data.find('\n', pos);
        if (nl == std::string::npos) {
            lines.push_back({data.substr(pos), ""});
            break;
        }
        // The test nl > pos keeps an empty line from looking at the byte before it, which would be
        // out of bounds at position 0.
        size_t end = nl > pos && data[nl - 1] == '\r' ? nl - 1 : nl;
        lines.push_back({data.substr(pos, end - pos), data.substr(end, nl + 1 - end)});
        pos = nl + 1;
    }
    return lines;
}

// A file that cannot be read looks like an empty one here, so readers fall back to their defaults.
std::vector<Line> LoadLines(const std::string& path) {
    std::optional<std::string> data = ReadWholeFile(path);
    return data ? SplitLines(*data) : std::vector<Line>{};
}

// The lines [begin, end) of the first section of that name; begin is the
// section line itself. Nothing when the section is missing.
std::optional<std::pair<size_t, size_t>> FindSection(const std::vector<Line>& lines,
                                                     std::string_view section) {
    for (size_t i = 0; i < lines.size(); ++i) {
        std::optional<std::string_view> name = SectionName(lines[i].text);
        if (!name || !SameName(*name, section)) continue;
        size_t end = i + 1;
        while (end < lines.size() && !SectionName(lines[end].text)) ++end;
        return std::make_pair(i, end);
    }
    return std::nullopt;
}

// The first match wins: a later section of the same name is not searched, even when the key is
// missing from the first. The value is copied because the lines may be the caller's temporary.
std::optional<std::string> FindValue(const std::vector<Line>& lines, std::string_view section,
                                     std::string_view key) {
    auto range = FindSection(lines, section);
    if (!range) return std::nullopt;
    for (size_t i = range->first + 1; i < range->second; ++i) {
        std::optional<KeyLine> kl = KeyOf(lines[i].text);
        if (kl && SameName(kl->key, key)) return std::string(kl->value);
    }
    return std::nullopt;
}

// New lines follow the file's own line breaks.
std::string LineBreakOf(const std::vector<Line>& lines) {
    return !lines.empty() && lines.front().eol == "\r\n" ? "\r\n" : "\n";
}

std::string Join(const std::vector<Line>& lines) {
    std::string data;
    for (const Line& l : lines) data += l.text + l.eol;
    return data;
}

// write may take only part of the data, so the loop goes on from where it stopped. A result of 0
// counts as failure, or the loop might not end.
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes a temporary file beside the target and renames it over the target,
// so a reader or a crash never sees half a file. The file may hold stored
// passwords, hence owner-only.
// The file a write replaces: a symbolic link stays a link to the rewritten
// file.
std::string RealTarget(const std::string& path) {
    std::string target = path;
    // realpath fails for a file that does not exist yet; the path is then used as given.
    if (char* real = realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    return target;
}

// The temporary file shares the target's folder because rename cannot cross file systems. On
// failure it is removed and the target keeps its old content.
bool ReplaceFile(const std::string& target, const std::string& data) {
    std::string dir = ParentDirectory(target);
    if (!dir.empty()) MakeDirectories(dir, 0700);
    std::string tmp = target + ".XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) return false;
    // fsync comes before the rename, so that the target's name does not pass to data that has not
    // reached the disk.
    bool ok = fchmod(fd, 0600) == 0 && WriteAll(fd, data) && fsync(fd) == 0;
    // close stands first in the condition so that it runs even after a failed write; its own error
    // counts too.
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(tmp.c_str(), target.c_str()) == 0) return true;
    ::unlink(tmp.c_str());
    return false;
}

// Runs change on the lines under both locks. True means the file now holds the wanted content,
// which includes the case where nothing had to be written.
template <typename Change>
bool Rewrite(const std::string& path, Change change) {
    std::lock_guard lock(g_write_mutex);
    // The lock is named after the resolved path, so writers coming through a link and through the
    // real name meet at the same lock file.
    const std::string target = RealTarget(path);
    // Other processes too: the in-process mutex does not reach them. (A
    // folder that does not exist yet holds no file to lose keys from.)
    ProfileFileLock file_lock(target);
    // Read only once both locks are held; a version read earlier could miss another writer's keys
    // and then overwrite them.
    std::optional<std::string> old = ReadWholeFile(path);
    // A file that exists but cannot be read would otherwise be replaced by
    // the one changed key, losing every other setting.
    if (!old && ::access(path.c_str(), F_OK) == 0) return false;
    std::vector<Line> lines = old ? SplitLines(*old) : std::vector<Line>{};
    change(lines);
    std::string data = Join(lines);
    // With no old file, an edit that leaves no lines, such as removing a key, creates no profile
    // file.
    if (old ? data == *old : data.empty()) return true;
    return ReplaceFile(target, data);
}

}  // namespace

int ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                      std::string_view def, char* out, size_t capacity) {
    // Without room even for the terminator, out is left untouched.
    if (capacity == 0) return 0;
    std::optional<std::string> value = FindValue(LoadLines(path), section, key);
    std::string_view v = value ? std::string_view(*value) : def;
    size_t n = std::min(v.size(), capacity - 1);
    std::memcpy(out, v.data(), n);
    out[n] = '\0';
    return static_cast<int>(n);
}

std::string ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view def, size_t capacity) {
    if (capacity == 0) return "";
    std::optional<std::string> value = FindValue(LoadLines(path), section, key);
    std::string v = value ? *value : std::string(def);
    // The capacity counts a terminator here as well, to agree with the buffer version: capacity 4
    // gives at most 3 characters.
    if (v.size() > capacity - 1) v.resize(capacity - 1);
    return v;
}

// A key that is present but empty gives 0, not def. Reading stops at the first character that is
// not a digit: "-13px" collects 13, negates it to 4294967283 in unsigned arithmetic and returns
// -13.
int32_t ReadProfileInt(const std::string& path, std::string_view section, std::string_view key, int32_t def) {
    std::optional<std::string> value = FindValue(LoadLines(path), section, key);
    if (!value) return def;
    std::string_view v = *value;
    bool negative = false;
    if (!v.empty() && (v.front() == '-' || v.front() == '+')) {
        negative = v.front() == '-';
        v.remove_prefix(1);
    }
    uint32_t n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') break;
        n = n * 10u + static_cast<uint32_t>(c - '0');  // wraps modulo 2^32
    }
    if (negative) n = 0u - n;
    return static_cast<int32_t>(n);
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
    // A line break would end the value and start a line of its own, which
    // could make a key or a section out of typed text.
    value = value.substr(0, value.find_first_of("\r\n"));
    section = section.substr(0, section.find_first_of("\r\n"));
    // The key is also cut at "=", since KeyOf would end it there when the line is read back.
    key = key.substr(0, key.find_first_of("\r\n="));
    return Rewrite(path, [&](std::vector<Line>& lines) {
        const std::string eol = LineBreakOf(lines);
        auto range = FindSection(lines, section);
        if (!range) {
            if (!lines.empty()) {
                // Without a break on the old last line, the next line added would run into it.
                // Adding y=2 in section B to "[A]\nx=1" gives "[A]\nx=1\n\n[B]\ny=2\n"; the blank
                // line is left out if the file already ends in one.
                if (lines.back().eol.empty()) lines.back().eol = eol;
                if (!Trim(lines.back().text).empty()) lines.push_back({"", eol});
            }
            lines.push_back({"[" + std::string(section) + "]", eol});
            lines.push_back({std::string(key) + "=" + std::string(value), eol});
            return;
        }
        // A new key goes right behind the section's last key, or behind the section line if it has
        // none. Blank lines and comments before the next section thus stay below it.
        size_t after_last_key = range->first + 1;
        for (size_t i = range->first + 1; i < range->second; ++i) {
            std::optional<KeyLine> kl = KeyOf(lines[i].text);
            if (!kl) continue;
            if (SameName(kl->key, key)) {
                // The key keeps the file's spelling, while spaces around "=" are dropped. Only the
                // first match changes, the one FindValue reads.
                lines[i].text = std::string(kl->key) + "=" + std::string(value);
                return;
            }
            after_last_key = i + 1;
        }
        // The index is at least that of the section line, so it is valid even for a section
        // without keys.
        if (lines[after_last_key - 1].eol.empty()) lines[after_last_key - 1].eol = eol;
        lines.insert(lines.begin() + static_cast<long>(after_last_key),
                     {std::string(key) + "=" + std::string(value), eol});
    });
}

// Removes every line with that key in the first matching section, so a duplicate further down
// cannot come into force. A missing key or section counts as success.
bool RemoveProfileKey(const std::string& path, std::string_view section, std::string_view key) {
    return Rewrite(path, [&](std::vector<Line>& lines) {
        auto range = FindSection(lines, section);
        if (!range) return;
        auto first = lines.begin() + static_cast<long>(range->first + 1);
        auto last = lines.begin() + static_cast<long>(range->second);
        lines.erase(std::remove_if(first, last,
                                   [&](const Line& l) {
                                       std::optional<KeyLine> kl = KeyOf(l.text);
                                       return kl && SameName(kl->key, key);
                                   }),
                    last);
    });
}

bool RemoveProfileSection(const std::string& path, std::string_view section) {
    return Rewrite(path, [&](std::vector<Line>& lines) {
        // Each erase shifts the later lines, so the range is looked up anew; each round removes at
        // least the section line, which ends the loop.
        while (auto range = FindSection(lines, section))
            lines.erase(lines.begin() + static_cast<long>(range->first),
                        lines.begin() + static_cast<long>(range->second));
    });
}

// A name that occurs twice is listed twice, in the file's spelling. Names are copied because the
// loaded lines end with the loop.
std::vector<std::string> ProfileSectionNames(const std::string& path) {
    std::vector<std::string> names;
    for (const Line& l : LoadLines(path))
        if (std::optional<std::string_view> name = SectionName(l.text)) names.emplace_back(*name);
    return names;
}
