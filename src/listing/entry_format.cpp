#include "listing/entry_format.h"

#include <cstring>

#include "listing/entry_time.h"

namespace {

void AppendSize(std::string& out, uint64_t size) {
    char digits[32];
    char* p = digits + sizeof digits;
    int in_group = 0;
    do {
        if (in_group++ == 3) {
            *--p = ',';
            in_group = 1;
        }
        *--p = static_cast<char>('0' + size % 10);
        size /= 10;
    } while (size);
    out.append(p, digits + sizeof digits);
}

void AppendNumber(std::string& out, int value, int width) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value || n < width);
    while (n) out.push_back(digits[--n]);
}

void AppendDate(std::string& out, const EntryTime& time) {
    AppendNumber(out, time.year, 4);
    out.push_back('-');
    AppendNumber(out, time.month, 2);
    out.push_back('-');
    AppendNumber(out, time.day, 2);
    if (time.hour < 0) return;
    out.push_back(' ');
    AppendNumber(out, time.hour, 2);
    out.push_back(':');
    AppendNumber(out, time.minute, 2);
}

}  // namespace

void FormatEntry(const ListingEntry& entry, bool longdir, EntryTexts& out) {
    out.text.assign(entry.name);
    out.shown.clear();
    if (!longdir) return;
    if (entry.info) {
        if (out.text.size() < kNamePadChars) out.text.append(kNamePadChars - out.text.size(), ' ');
        out.text.append(kInfoSeparator);
        const size_t room = out.text.size() < kEntryChars ? kEntryChars - out.text.size() : 0;
        out.text.append(entry.info, strnlen(entry.info, room));
    }
    if (!entry.has_size && !entry.time.Known()) return;
    // A tab in a name would open a column of its own.
    out.shown.assign(entry.name);
    for (char& c : out.shown)
        if (c == '\t') c = ' ';
    out.shown.push_back('\t');
    if (entry.has_size) AppendSize(out.shown, entry.size);
    out.shown.push_back('\t');
    if (entry.time.Known()) AppendDate(out.shown, ShownTime(entry.time));
}

std::optional<uint64_t> ShownSize(std::string_view shown) {
    const size_t tab = shown.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    uint64_t size = 0;
    bool digits = false;
    for (char c : shown.substr(tab + 1)) {
        if (c == '\t') break;
        if (c == ',') continue;
        if (c < '0' || c > '9') return std::nullopt;
        size = size * 10 + static_cast<uint64_t>(c - '0');
        digits = true;
    }
    return digits ? std::optional<uint64_t>(size) : std::nullopt;
}
