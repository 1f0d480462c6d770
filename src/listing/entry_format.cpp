/*
 * Turns a listing entry into the text a list row keeps and the tabbed text it shows, and reads the
 * size back from the latter. The number helpers fill a buffer from its end, because digits come
 * out lowest first. The returned view points into the caller's EntryTexts, so the next call with
 * the same one invalidates it.
 */
#include "listing/entry_format.h"

#include <algorithm>
#include <cstring>

#include "listing/entry_time.h"

namespace {

// 1234567 becomes 1,234,567. The widest value has 20 digits and 6 commas, which fits the 32
// characters.
void AppendSize(std::string& out, uint64_t size) {
    char digits[32];
    char* p = digits + sizeof digits;
    int in_group = 0;
    do {
        if (in_group++ == 3) {
            *--p = ',';
            // The digit written next already counts towards the new group.
            in_group = 1;
        }
        *--p = static_cast<char>('0' + size % 10);
        size /= 10;
    } while (size);
    out.append(p, digits + sizeof digits);
}

// Writes value in width digits, leading zeros included, before end;
// returns where they start.
char* PutDigits(char* end, int value, int width) {
    while (width-- > 0) {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return end;
}

void AppendDate(std::string& out, const EntryTime& time) {
    // YYYY-MM-DD HH:MM, or as many digits as the year takes.
    char text[32];
    char* end = text + sizeof text;
    char* p = end;
    if (time.hour >= 0) {
        p = PutDigits(p, time.minute, 2);
        *--p = ':';
        p = PutDigits(p, time.hour, 2);
        *--p = ' ';
    }
    p = PutDigits(p, time.day, 2);
    *--p = '-';
    p = PutDigits(p, time.month, 2);
    *--p = '-';
    int digits = 4;
    // Year 2024 gives 0 here and keeps four digits; 12024 gives 1 and gets a fifth.
    for (int year = time.year / 10000; year > 0; year /= 10) ++digits;
    p = PutDigits(p, time.year, digits);
    out.append(p, end);
}

}  // namespace

std::string_view FormatEntry(const ListingEntry& entry, size_t info_size, bool longdir, EntryTexts& out) {
    out.text.assign(entry.name);
    out.shown.clear();
    if (!longdir) return out.text;
    if (entry.info) {
        if (out.text.size() < kNamePadChars) out.text.append(kNamePadChars - out.text.size(), ' ');
        out.text.append(kInfoSeparator);
        // A 10-character name is padded to 12 and takes 3 more for the separator, leaving 184 of
        // 199; a name that fills the limit alone leaves none.
        const size_t room = out.text.size() < kEntryChars ? kEntryChars - out.text.size() : 0;
        out.text.append(entry.info, std::min(info_size, room));
    }
    if (!entry.has_size && !entry.time.Known()) return out.text;
    // A tab in a name would open a column of its own.
    out.shown.assign(entry.name);
    if (entry.name.find('\t') != std::string_view::npos)
        for (char& c : out.shown)
            if (c == '\t') c = ' ';
    out.shown.push_back('\t');
    if (entry.has_size) AppendSize(out.shown, entry.size);
    // Pushed even when no size came before it, so that the date stays in its own column.
    out.shown.push_back('\t');
    if (entry.time.Known()) AppendDate(out.shown, ShownTime(entry.time));
    return out.text;
}

void FormatEntry(const ListingEntry& entry, bool longdir, EntryTexts& out) {
    // No more of the information than an entry holds is ever needed.
    FormatEntry(entry, entry.info && longdir ? strnlen(entry.info, kEntryChars) : 0, longdir, out);
}

std::optional<uint64_t> ShownSize(std::string_view shown) {
    const size_t tab = shown.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    uint64_t size = 0;
    bool digits = false;
    // A size column of 1,234 yields 1234; an empty one has no digits and yields none.
    for (char c : shown.substr(tab + 1)) {
        if (c == '\t') break;
        if (c == ',') continue;
        if (c < '0' || c > '9') return std::nullopt;
        size = size * 10 + static_cast<uint64_t>(c - '0');
        digits = true;
    }
    return digits ? std::optional<uint64_t>(size) : std::nullopt;
}
