/*
 * Picks a transfer type from a name and converts line ends block by block, CR LF to LF in place
 * for downloads and LF to CR LF into a second buffer for uploads. Only the decoder carries state
 * between blocks.
 */
#include "session/transfer_type.h"

#include <cstring>

#include "common/ascii_extensions.h"

TransferType AutomaticTransferType(const char* name) { return IsAsciiExtension(name) ? 'A' : 'I'; }

std::size_t AsciiDecoder::Decode(char* data, std::size_t n, bool* lone_cr) {
    *lone_cr = false;
    // An empty block decides nothing, so a held CR stays held.
    if (n == 0) return 0;
    std::size_t in = 0;
    if (held_cr) {
        held_cr = false;
        *lone_cr = data[0] != '\n';
    }
    // Most blocks have few line ends: find each CR with memchr and move the
    // stretch before it, rather than testing byte by byte.
    std::size_t out = 0;
    while (in < n) {
        const char* cr = static_cast<const char*>(std::memchr(data + in, '\r', n - in));
        std::size_t stop = cr ? static_cast<std::size_t>(cr - data) : n;
        if (out != in) std::memmove(data + out, data + in, stop - in);
        out += stop - in;
        in = stop;
        if (!cr) break;
        if (in + 1 == n) {
            // With blocks "a\r" and "\nb", the first returns length 1 and holds the CR; the second
            // finds the LF, drops the CR and returns "\nb".
            held_cr = true;
            break;
        }
        if (data[in + 1] != '\n') data[out++] = '\r';
        ++in;
    }
    return out;
}

std::size_t EncodeAsciiLineEnds(const char* in, std::size_t n, char* out) {
    std::size_t o = 0;
    std::size_t i = 0;
    while (i < n) {
        const char* lf = static_cast<const char*>(std::memchr(in + i, '\n', n - i));
        std::size_t stop = lf ? static_cast<std::size_t>(lf - in) : n;
        std::memcpy(out + o, in + i, stop - i);
        o += stop - i;
        i = stop;
        if (!lf) break;
        out[o++] = '\r';
        out[o++] = '\n';
        ++i;
    }
    return o;
}
