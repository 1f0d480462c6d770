// The command-line transfer syntax (host:path, local:, -ascii and the URL
// forms) on any text that fits the command line.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "app/command_line_syntax.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char text[512];
    size_t n = size < sizeof text - 1 ? size : sizeof text - 1;
    std::memcpy(text, data, n);
    text[n] = '\0';
    NamesCommandLineTransfer(text);
    ParseTransferRequest(text);
    return 0;
}
