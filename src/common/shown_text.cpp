/*
 * Copies a text byte by byte, writing control characters as visible escapes. The two-byte C1 test
 * must come before the single-byte one, since neither byte of such a pair counts as a control by
 * itself.
 */
#include "common/shown_text.h"

#include <cstdio>

namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// The UTF-8 form of U+0080 to U+009F, which a UTF-8 terminal takes as C1
// controls (CSI among them).
bool IsC1Lead(std::string_view text, size_t i) {
    // The length is tested before the second byte is read; a 0xc2 that ends the text is copied
    // unchanged.
    return static_cast<unsigned char>(text[i]) == 0xc2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
}

void AppendEscaped(std::string& out, unsigned char c) {
    // Four characters, such as \x1b, and the closing zero.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
    out += escaped;
}

}  // namespace

std::string ShownText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsC1Lead(text, i)) {
            AppendEscaped(out, c);
            // The increment consumes the pair's second byte, so the bytes c2 9b come out as
            // \xc2\x9b and the loop goes on after them.
            AppendEscaped(out, static_cast<unsigned char>(text[++i]));
        } else if (IsControl(c)) {
            AppendEscaped(out, c);
        } else {
            out += text[i];
        }
    }
    return out;
}
