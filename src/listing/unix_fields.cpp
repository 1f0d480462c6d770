#include "listing/unix_fields.h"

#include <cstring>

#include "listing/line_helpers.h"

namespace {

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
    // Each name as three lower-case letters in one number.
    static constexpr unsigned kMonths[] = {
        'j' << 16 | 'a' << 8 | 'n', 'f' << 16 | 'e' << 8 | 'b', 'm' << 16 | 'a' << 8 | 'r',
        'a' << 16 | 'p' << 8 | 'r', 'm' << 16 | 'a' << 8 | 'y', 'j' << 16 | 'u' << 8 | 'n',
        'j' << 16 | 'u' << 8 | 'l', 'a' << 16 | 'u' << 8 | 'g', 's' << 16 | 'e' << 8 | 'p',
        'o' << 16 | 'c' << 8 | 't', 'n' << 16 | 'o' << 8 | 'v', 'd' << 16 | 'e' << 8 | 'c',
    };
    if (w.size() != 3) return false;
    auto lower = [](char c) { return static_cast<unsigned>(static_cast<unsigned char>(c) | 0x20); };
    unsigned m = lower(w.begin[0]) << 16 | lower(w.begin[1]) << 8 | lower(w.begin[2]);
    for (unsigned month : kMonths)
        if (m == month) return true;
    return false;
}

// 1 to 31.
bool IsDay(const Word& w) {
    if (w.size() == 0 || w.size() > 2 || !AllDigits(w)) return false;
    int day = w.size() == 1 ? w.begin[0] - '0' : (w.begin[0] - '0') * 10 + (w.begin[1] - '0');
    return day >= 1 && day <= 31;
}

// "12:30", "9:05" or "1995".
bool IsTimeOrYear(const Word& w) {
    if (w.size() == 4 && AllDigits(w)) return true;
    if (w.size() != 4 && w.size() != 5) return false;
    const char* colon = w.end - 3;
    return *colon == ':' && AllDigits({w.begin, colon}) && AllDigits({colon + 1, w.end});
}

// The size, month, day and time or year, oldest first.
bool AreDateFields(const Word* w) {
    return IsTimeOrYear(w[3]) && IsDay(w[2]) && IsMonth(w[1]) && AllDigits(w[0]);
}

// The word that ends before position p (blanks skipped); empty at the start.
Word WordBefore(const char* line, const char* p) {
    while (p > line && IsBlankOrTab(p[-1])) --p;
    Word w{p, p};
    while (w.begin > line && !IsBlankOrTab(w.begin[-1])) --w.begin;
    return w;
}

// Most lines end in a one-word name right after the date: four words read
// back from the end settle them.
bool DateBefore(const char* line, const char* name) {
    Word w[4];
    const char* p = name;
    for (int i = 3; i >= 0; --i) {
        w[i] = WordBefore(line, p);
        if (w[i].size() == 0) return false;
        p = w[i].begin;
    }
    return AreDateFields(w);
}

// ls itself pads the date to 12 columns before the blank that precedes
// the name ("Mar  3 12:30", "Mar  3  1995"), with the size right before.
bool LsDateBefore(const char* line, const char* name) {
    size_t s = static_cast<size_t>(name - line) - 1;
    if (s < 14) return false;
    const char* d = name - 13;
    bool time = IsDigit(d[8]) && d[9] == ':' && IsDigit(d[10]) && IsDigit(d[11]) && (IsDigit(d[7]) || d[7] == ' ');
    bool year = d[7] == ' ' && IsDigit(d[8]) && IsDigit(d[9]) && IsDigit(d[10]) && IsDigit(d[11]);
    return (time || year) && d[6] == ' ' && IsDigit(d[5]) && (IsDigit(d[4]) || d[4] == ' ') && d[3] == ' ' &&
           IsMonth({d, d + 3}) && d[-1] == ' ' && IsDigit(d[-2]);
}

}  // namespace

char* UnixNameStart(char* line) {
    char* last = LastToken(line);
    if (last != line && (LsDateBefore(line, last) || DateBefore(line, last))) return last;
    // A name with blanks: the first date from the left ends the fields.
    Word words[4];
    char* p = line;
    while (*p) {
        while (IsBlankOrTab(*p)) ++p;
        if (!*p) break;
        Word w{p, p};
        while (*p && !IsBlankOrTab(*p)) ++p;
        w.end = p;
        words[0] = words[1];
        words[1] = words[2];
        words[2] = words[3];
        words[3] = w;
        if (words[0].begin && AreDateFields(words)) {
            while (IsBlankOrTab(*p)) ++p;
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
