/*
 * Scans and edits zero-terminated lines without allocating. The pointers returned point into the
 * caller's buffer, so a later cut or squeeze also changes the text seen through an earlier
 * pointer.
 */
#include "listing/line_helpers.h"

#include <cstring>

#include "common/text_helpers.h"

bool HasDirMarker(const char* text) {
    // Each marker is a blank or '<' and then a 'D' or 'd'; only there are
    // the markers compared.
    static constexpr const char* kAfterBlank[] = {"DIR ", "dir ", "Dir "};
    static constexpr const char* kAfterAngle[] = {"DIR>", "DIRECTORY>", "dir>"};
    for (const char* d = std::strpbrk(text, "Dd"); d; d = std::strpbrk(d + 1, "Dd")) {
        // A 'D' that opens the text has no character before it, so that case must be tested before
        // d[-1] is read.
        if (d == text || (d[-1] != ' ' && d[-1] != '<')) continue;
        for (const char* rest : d[-1] == ' ' ? kAfterBlank : kAfterAngle)
            if (BeginsWith(d, rest)) return true;
    }
    return false;
}

char* LastToken(char* text) {
    TrimRight(text);
    if (!*text) return text;
    char* p = std::strrchr(text, ' ');
    // A blank wins over a later tab: "a b\tc" gives "b\tc", not "c".
    if (!p) p = std::strrchr(text, '\t');
    if (!p) return text;
    while (IsBlankOrTab(*p)) ++p;
    return p;
}

char* NextToken(char* text) {
    char* p = text;
    while (*p && !IsBlankOrTab(*p)) ++p;
    while (IsBlankOrTab(*p)) ++p;
    return p;
}

char* SqueezeInfo(char* text) {
    char* out = text;
    for (char* in = text; *in; ++in) {
        char c = *in == '\t' ? ' ' : *in;
        if (c == '-' || c == ':') continue;
        // The look-ahead sees the text before removal, so "a - b" keeps both blanks and loses the
        // '-'. Writing in place works because out never gets ahead of in.
        if (c == ' ' && IsBlankOrTab(in[1])) continue;
        *out++ = c;
    }
    *out = '\0';
    return text;
}

char* SqueezeName(char* text, bool keep_one_blank) {
    TrimRight(text);
    while (*text == ' ') ++text;
    char* out = text;
    for (char* in = text; *in;) {
        if (*in != ' ') {
            *out++ = *in++;
            continue;
        }
        while (*in == ' ') ++in;
        if (keep_one_blank) *out++ = ' ';
    }
    *out = '\0';
    return text;
}

char* CutLastToken(char* line) {
    char* name = LastToken(line);
    // One separator is overwritten: "12  x" leaves "12 " with a blank at its end. A line of one
    // word is not cut, so line and name are then the same text.
    if (name != line) name[-1] = '\0';
    return name;
}

void CutAt(char* text, size_t column) {
    if (std::strlen(text) > column) text[column] = '\0';
}

char* ColumnText(char* text, size_t column) {
    size_t n = std::strlen(text);
    return text + (column < n ? column : n);
}

char* SkipBlanks(char* text) {
    while (IsBlankOrTab(*text)) ++text;
    return text;
}

bool BeginsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}
