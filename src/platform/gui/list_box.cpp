/*
 * Compares two items byte by byte with ASCII case folded, then by length.
 */
#include "platform/gui/list_box.h"

namespace gui {

static unsigned char Fold(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

bool ListLess(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, so that bytes from 128 up sort after ASCII.
        unsigned char x = Fold(static_cast<unsigned char>(a[i]));
        unsigned char y = Fold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    // One is a prefix of the other here: "ab" sorts before "ABC".
    return a.size() < b.size();
}

}  // namespace gui
