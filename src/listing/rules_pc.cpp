#include <strings.h>

#include <cstdint>

#include "common/program_options.h"
#include "common/text_helpers.h"
#include "listing/line_helpers.h"
#include "listing/listing_rules.h"
#include "listing/unix_fields.h"

namespace {

// Skips a run of 1 to max digits; nullptr when there is none.
const char* Digits(const char* p, int max) {
    int n = 0;
    while (n < max && IsDigit(p[n])) ++n;
    return n > 0 && !IsDigit(p[n]) ? p + n : nullptr;
}

int Number(const char* p, const char* end) {
    int n = 0;
    for (; p < end; ++p) n = n * 10 + (*p - '0');
    return n;
}

// "03-03-95", "03-03-2025", OS/2's "04-23-103" (the year counted from
// 1900) or "2002-09-02", then a blank; its numbers into year, month and
// day, unchecked.
bool ReadDosDate(const char* p, int& year, int& month, int& day) {
    const char* first = p;
    if (!(p = Digits(p, 4)) || *p != '-') return false;
    const long first_digits = p - first;
    const char* second = ++p;
    if (!(p = Digits(p, 2)) || *p != '-') return false;
    const char* second_end = p;
    const char* third = ++p;
    const char* end = Digits(p, 4);
    if (!end || !IsBlankOrTab(*end)) return false;
    const long third_digits = end - third;
    if (first_digits == 4) {
        if (third_digits > 2) return false;
        year = Number(first, first + 4);
        month = Number(second, second_end);
        day = Number(third, end);
        return true;
    }
    if (first_digits > 2 || third_digits < 2) return false;
    month = Number(first, first + first_digits);
    day = Number(second, second_end);
    year = Number(third, end);
    // Two-digit years as POSIX reads them: 69 to 99 the last century.
    if (third_digits == 2) year += year >= 69 ? 1900 : 2000;
    if (third_digits == 3) year += 1900;
    return true;
}

bool IsDosDate(const char* p) {
    int year, month, day;
    return ReadDosDate(p, year, month, day);
}

// "12:30", "12:30PM" or "12:30am", then a blank; the end of the word.
const char* DosTimeEnd(const char* p) {
    if (!(p = Digits(p, 2)) || *p++ != ':' || Digits(p, 2) != p + 2) return nullptr;
    p += 2;
    char c = static_cast<char>(*p | 0x20);
    if ((c == 'a' || c == 'p') && (p[1] | 0x20) == 'm') p += 2;
    return IsBlankOrTab(*p) ? p : nullptr;
}

char* SkipWord(char* p) {
    while (*p && !IsBlankOrTab(*p)) ++p;
    return p;
}

// Where the size, date and time of a DOS-style line stand; size is
// nullptr where the line gives none.
struct DosFields {
    const char* size = nullptr;
    const char* date = nullptr;
    const char* time = nullptr;
};

// Where the name of a DOS-style line starts. A Windows NT line opens with
// the date and time and has "<DIR>" or the size before the name; an OS/2
// line has the size, marks and the date before the time, and the name
// right after the time. nullptr when neither layout shows.
char* DosNameStart(char* line, DosFields& fields) {
    char* first = SkipBlanks(line);
    for (char* p = first; *p; p = SkipBlanks(SkipWord(p))) {
        if (!IsDosDate(p)) continue;
        char* time = SkipBlanks(SkipWord(p));
        const char* time_end = DosTimeEnd(time);
        if (!time_end) return nullptr;
        char* after = SkipBlanks(line + (time_end - line));
        fields = {nullptr, p, time};
        if (p == first) {
            char* field = after;
            char* field_end = SkipWord(field);
            bool dir = field_end - field == 5 && strncasecmp(field, "<DIR>", 5) == 0;
            bool size = field_end > field && Digits(field, static_cast<int>(field_end - field)) == field_end;
            if (!dir && !size) return nullptr;
            if (size) fields.size = field;
            after = SkipBlanks(field_end);
        } else if (Digits(first, 20) == SkipWord(first)) {
            fields.size = first;
        }
        return *after ? after : nullptr;
    }
    return nullptr;
}

// The size and the date and time of the fields into entry; nothing when
// the date or the time is out of range or the size past 64 bits.
void ReadDosFields(const DosFields& fields, ListingEntry& entry) {
    const char* hour_end = Digits(fields.time, 2);
    EntryTime t;
    ReadDosDate(fields.date, t.year, t.month, t.day);
    t.hour = Number(fields.time, hour_end);
    t.minute = Number(hour_end + 1, hour_end + 3);
    const char half = static_cast<char>(hour_end[3] | 0x20);
    if (half == 'a' || half == 'p') {
        if (t.hour < 1 || t.hour > 12) return;
        t.hour = t.hour % 12 + (half == 'p' ? 12 : 0);
    }
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59) return;
    uint64_t size = 0;
    if (fields.size)
        for (const char* d = fields.size; IsDigit(*d); ++d) {
            const uint64_t digit = static_cast<uint64_t>(*d - '0');
            if (size > (UINT64_MAX - digit) / 10) return;
            size = size * 10 + digit;
        }
    entry.has_size = fields.size != nullptr;
    entry.size = size;
    entry.time = t;
}

}  // namespace

void ParsePcLine(ListingTarget& target, char* line) {
    if (strncasecmp(line, "Dirs:", 5) == 0) return;
    // Found by the fields before it, a name keeps its blanks; otherwise it
    // is the last word.
    DosFields dos;
    LsFields ls;
    char* name = DosNameStart(line, dos);
    const bool dos_layout = name != nullptr;
    const bool ls_layout = !name && (name = UnixNameStart(line, &ls));
    if (ls_layout && line[0] == 'l') {
        // A UNIX-style link: its own name, without " -> target".
        if (char* arrow = FindText(name, " -> ")) *arrow = '\0';
    }
    bool marked;
    if (name) {
        // Only what precedes the name can mark it: "Old Dir List.txt" is a file.
        char first = *name;
        *name = '\0';
        marked = HasDirMarker(line);
        *name = first;
    } else {
        name = LastToken(line);
        if (!*name) return;
        marked = HasDirMarker(line);
    }
    if (marked || BeginsWith(line, "drwx") || BeginsWith(line, "dr-")) {
        AddRemoteDirectory(target, name);
        return;
    }
    ListingEntry entry;
    entry.name = name;
    // A line of one word has nothing before the name to show.
    if (name == line) {
        AddRemoteEntry(target, entry);
        return;
    }
    // The fields are read before the information is squeezed out of them.
    if (g_options.longdir) {
        if (dos_layout)
            ReadDosFields(dos, entry);
        else if (ls_layout)
            ReadLsFields(ls, target.recent_years, entry);
        else
            ReadLsSizeAndDate(line, name, target.recent_years, entry);
    }
    name[-1] = '\0';
    entry.info = SqueezeInfo(line);
    AddRemoteEntry(target, entry);
}

void ParsePcTcpLine(ListingTarget& target, char* line) {
    CutAt(line, 30);
    TrimRight(line);
    ParsePcLine(target, line);
}
