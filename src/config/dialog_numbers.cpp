/*
 * Converts between the text of an edit field and a number, with 0 standing for unusable input.
 */
#include "config/dialog_numbers.h"

#include <string>

uint32_t ReadNumber(gui::Dialog& dlg, int id) {
    std::string text = dlg.GetText(id);
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    uint64_t value = 0;
    size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        value = value * 10 + (text[i] - '0');
        // Checking after each digit keeps the 64-bit value from overflowing, however long the
        // text: "4294967295" is accepted, "4294967296" gives 0.
        if (value > UINT32_MAX) return 0;
    }
    if (digits == 0 || text.find_first_not_of(' ', i) != std::string::npos) return 0;
    return static_cast<uint32_t>(value);
}

// Shows the bits as unsigned, so -1 appears as 4294967295.
void ShowNumber(gui::Dialog& dlg, int id, int32_t value) {
    dlg.SetText(id, std::to_string(static_cast<uint32_t>(value)));
}

int32_t ReadRemotePort(gui::Dialog& dlg, int id) {
    const uint32_t port = ReadNumber(dlg, id);
    return port < 10 ? 21 : static_cast<int32_t>(port);
}
