/*
 * Converts between byte strings and QString. ToQString first scans for a byte that starts no
 * accepted sequence; finding none, it converts in one go, else it alternates between runs of UTF-8
 * and single Latin-1 characters.
 */
#include "platform/gui/qt/text_codec.h"

namespace gui::qt {

namespace {

// The length of the valid UTF-8 sequence starting at s[i], or 0.
size_t Utf8Length(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII characters.
    if (n == 2 && c < 0xC2) return 0;
    return n;
}

}  // namespace

QString ToQString(std::string_view bytes) {
    // Most texts are valid UTF-8 throughout: one conversion makes them.
    size_t i = 0;
    for (size_t n; i < bytes.size() && (n = Utf8Length(bytes, i)) != 0;) i += n;
    if (i == bytes.size()) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    // The run starts at 0, not at i, to take in the prefix already scanned: for bytes 61 E9 62,
    // "a" is added, then U+00E9, then "b" after the loop.
    size_t run = 0;
    while (i < bytes.size()) {
        size_t n = Utf8Length(bytes, i);
        if (n) {
            i += n;
            continue;
        }
        out += QString::fromUtf8(bytes.data() + run, static_cast<qsizetype>(i - run));
        out += QChar(static_cast<unsigned char>(bytes[i]));
        run = ++i;
    }
    out += QString::fromUtf8(bytes.data() + run, static_cast<qsizetype>(bytes.size() - run));
    return out;
}

std::string FromQString(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace gui::qt
