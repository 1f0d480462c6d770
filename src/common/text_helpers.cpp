/*
 * Trims, searches, lowers and compares short texts. The functions that change a buffer return the
 * same pointer, so calls can be nested, and a null pointer is handed back or gives nullptr.
 */
#include "common/text_helpers.h"

#include <cstring>
#include <strings.h>

char* TrimRight(char* text) {
    if (!text) return text;
    size_t n = std::strlen(text);
    while (n > 0) {
        char c = text[n - 1];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
        --n;
    }
    // A text of nothing but blanks brings n down to 0 and ends up empty.
    text[n] = '\0';
    return text;
}

const char* FindText(const char* text, const char* pattern) {
    if (!text || !pattern) return nullptr;
    return std::strstr(text, pattern);
}

// For a writable text, so that the caller can change it at the position found.
char* FindText(char* text, const char* pattern) {
    if (!text || !pattern) return nullptr;
    return std::strstr(text, pattern);
}

char* ToLowerText(char* text) {
    if (!text) return text;
    for (char* p = text; *p; ++p)
        if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
    return text;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Equal sizes are checked first, which keeps the comparison inside both views; they need no
    // closing zero.
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}
