/*
 * Parses one MLSD line, facts such as "type=file;size=5;" followed by a blank and the name.
 * ParseMlsdLine cuts the name off first, then walks the facts and hands type, size and modify to
 * their readers. Facts it does not know are skipped, and a bad size or time costs that field, not
 * the line.
 */
#include "listing/mlsd_line.h"

#include "common/text_helpers.h"

#include <cstdint>

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// There is no overflow check: the callers pass at most four characters.
bool Digits(std::string_view text, int& value) {
    if (text.empty()) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool ReadSize(std::string_view text, uint64_t& size) {
    // Nineteen digits at most reach 9999999999999999999, which is below 2^64, so the sum cannot
    // wrap.
    if (text.empty() || text.size() > 19) return false;
    size = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        size = size * 10 + static_cast<uint64_t>(c - '0');
    }
    return true;
}

// "YYYYMMDDHHMMSS", with fractions of a second or without: a time in UTC.
// Seconds and their fractions go, as the list shows minutes.
EntryTime ReadTime(std::string_view text) {
    EntryTime time;
    int year, month, day, hour, minute, second;
    // The length is tested first so that every substr below lies within the text.
    if (text.size() < 14 || !Digits(text.substr(0, 4), year) || !Digits(text.substr(4, 2), month) ||
        !Digits(text.substr(6, 2), day) || !Digits(text.substr(8, 2), hour) || !Digits(text.substr(10, 2), minute) ||
        !Digits(text.substr(12, 2), second))
        return time;
    if (text.size() > 14 && text[14] != '.') return time;
    // Second 60 is let through for a leap second.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return time;
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hour;
    time.minute = minute;
    // Marks the fields for ShownTime, which converts UTC times and returns others unchanged.
    time.utc = true;
    return time;
}

void ReadType(std::string_view value, MlsdLine& line) {
    if (SameIgnoringCase(value, "dir")) {
        line.entry.kind = EntryKind::kDirectory;
    } else if (SameIgnoringCase(value, "cdir") || SameIgnoringCase(value, "pdir")) {
        line.entry.kind = EntryKind::kDirectory;
        line.self_or_parent = true;
    } else if (StartsWith(value, "OS.unix=slink") || StartsWith(value, "OS.unix=symlink") ||
               StartsWith(value, "OS.unix=link")) {
        line.entry.kind = EntryKind::kLink;
    }
}

}  // namespace

std::optional<MlsdLine> ParseMlsdLine(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    // The first blank ends the facts, and later ones belong to the name: "type=file; a b" names "a
    // b". A line that starts with a blank has a name and no facts.
    const size_t blank = text.find(' ');
    if (blank == std::string_view::npos || blank + 1 == text.size()) return std::nullopt;
    MlsdLine line;
    line.entry.name = text.substr(blank + 1);
    std::string_view facts = text.substr(0, blank);
    while (!facts.empty()) {
        size_t end = facts.find(';');
        if (end == std::string_view::npos) end = facts.size();
        const std::string_view fact = facts.substr(0, end);
        // The last fact may lack its ';', and then there is no separator to step over.
        facts.remove_prefix(end < facts.size() ? end + 1 : end);
        // The first '=' separates name from value, so "type=OS.unix=slink:/x" keeps
        // "OS.unix=slink:/x" whole for ReadType.
        const size_t equals = fact.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view name = fact.substr(0, equals);
        const std::string_view value = fact.substr(equals + 1);
        if (SameIgnoringCase(name, "type")) {
            ReadType(value, line);
        } else if (SameIgnoringCase(name, "size")) {
            // A rejected size can leave part of the number in entry.size, so has_size must be
            // checked before it is used.
            line.entry.has_size = ReadSize(value, line.entry.size);
        } else if (SameIgnoringCase(name, "modify")) {
            line.entry.time = ReadTime(value);
            line.modify = value;
        } else if (SameIgnoringCase(name, "perm")) {
            line.perm = value;
        } else if (SameIgnoringCase(name, "UNIX.mode")) {
            line.unix_mode = value;
        }
    }
    return line;
}
