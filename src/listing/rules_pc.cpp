#include <strings.h>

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

// "03-03-95" or "03-03-2025", then a blank.
bool IsDosDate(const char* p) {
    if (!(p = Digits(p, 2)) || *p++ != '-' || !(p = Digits(p, 2)) || *p++ != '-') return false;
    const char* end = Digits(p, 4);
    return end && (end - p == 2 || end - p == 4) && IsBlankOrTab(*end);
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

// Where the name of a DOS-style line starts. A Windows NT line opens with
// the date and time and has "<DIR>" or the size before the name; an OS/2
// line has the size, marks and the date before the time, and the name
// right after the time. nullptr when neither layout shows.
char* DosNameStart(char* line) {
    char* first = SkipBlanks(line);
    for (char* p = first; *p; p = SkipBlanks(SkipWord(p))) {
        if (!IsDosDate(p)) continue;
        char* time = SkipBlanks(SkipWord(p));
        const char* time_end = DosTimeEnd(time);
        if (!time_end) return nullptr;
        char* after = SkipBlanks(line + (time_end - line));
        if (p == first) {
            char* field = after;
            char* field_end = SkipWord(field);
            bool dir = field_end - field == 5 && strncasecmp(field, "<DIR>", 5) == 0;
            bool size = field_end > field && Digits(field, static_cast<int>(field_end - field)) == field_end;
            if (!dir && !size) return nullptr;
            after = SkipBlanks(field_end);
        }
        return *after ? after : nullptr;
    }
    return nullptr;
}

}  // namespace

void ParsePcLine(ListingTarget& target, char* line) {
    if (strncasecmp(line, "Dirs:", 5) == 0) return;
    // Found by the fields before it, a name keeps its blanks; otherwise it
    // is the last word.
    char* name = DosNameStart(line);
    if (!name && (name = UnixNameStart(line)) && line[0] == 'l') {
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
    // A line of one word has nothing before the name to show.
    if (name == line) {
        AddRemoteFile(target, name, nullptr);
        return;
    }
    name[-1] = '\0';
    AddRemoteFile(target, name, SqueezeInfo(line));
}

void ParsePcTcpLine(ListingTarget& target, char* line) {
    CutAt(line, 30);
    TrimRight(line);
    ParsePcLine(target, line);
}
