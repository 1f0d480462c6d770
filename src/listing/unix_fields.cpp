#include "listing/unix_fields.h"

#include <cstring>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Word {
    const char* begin = nullptr;
    const char* end = nullptr;
    size_t size() const { return static_cast<size_t>(end - begin); }
};

bool AllDigits(const Word& w) {
    if (w.size() == 0) return false;
    for (const char* p = w.begin; p < w.end; ++p)
        if (!IsDigit(*p)) return false;
    return true;
}

bool IsMonth(const Word& w) {
    static constexpr char kMonths[] = "janfebmaraprmayjunjulaugsepoctnovdec";
    if (w.size() != 3) return false;
    char m[3];
    for (int i = 0; i < 3; ++i) m[i] = static_cast<char>(w.begin[i] | 0x20);
    for (int i = 0; i < 36; i += 3)
        if (m[0] == kMonths[i] && m[1] == kMonths[i + 1] && m[2] == kMonths[i + 2]) return true;
    return false;
}

bool IsDay(const Word& w) { return (w.size() == 1 || w.size() == 2) && AllDigits(w); }

// "12:30", "9:05" or "1995".
bool IsTimeOrYear(const Word& w) {
    if (w.size() == 4 && AllDigits(w)) return true;
    if (w.size() != 4 && w.size() != 5) return false;
    const char* colon = w.end - 3;
    return *colon == ':' && AllDigits({w.begin, colon}) && AllDigits({colon + 1, w.end});
}

}  // namespace

char* UnixNameStart(char* line) {
    // The last four words seen, the newest at [3].
    Word words[4];
    char* p = line;
    while (*p) {
        while (IsBlank(*p)) ++p;
        if (!*p) break;
        Word w{p, p};
        while (*p && !IsBlank(*p)) ++p;
        w.end = p;
        words[0] = words[1];
        words[1] = words[2];
        words[2] = words[3];
        words[3] = w;
        if (words[0].begin && IsTimeOrYear(words[3]) && IsDay(words[2]) && IsMonth(words[1]) &&
            AllDigits(words[0])) {
            while (IsBlank(*p)) ++p;
            return *p ? p : nullptr;
        }
    }
    return nullptr;
}

bool IsUnixModeLine(const char* line) {
    if (!line[0] || !std::strchr("-dlbcps", line[0])) return false;
    for (int i = 1; i <= 9; ++i)
        if (!line[i] || !std::strchr("rwxsStTlL-", line[i])) return false;
    return line[10] == ' ' || line[10] == '+' || line[10] == '.' || line[10] == '@';
}
