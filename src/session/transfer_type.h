#pragma once
// The representation type of one transfer, and what it does to the bytes
// on this platform, whose text files end their lines in LF alone.

#include <cstddef>

// 'A' ASCII, 'I' binary (image), 'L' local byte size 8.
using TransferType = char;

// The type automatic mode picks for a file or command name.
TransferType AutomaticTransferType(const char* name);

// ASCII downloads: CR LF becomes LF, in place. A CR at the end of a block
// is held back until the next block shows whether an LF follows it.
struct AsciiDecoder {
    bool held_cr = false;

    // Converts data[0..n) in place and returns the new length. When a CR
    // held from the previous block turned out to stand alone, *lone_cr is
    // set: that CR must be written before the returned bytes.
    std::size_t Decode(char* data, std::size_t n, bool* lone_cr);
};

// ASCII uploads: LF becomes CR LF. out needs room for 2 * n bytes; returns
// the bytes written to out.
std::size_t EncodeAsciiLineEnds(const char* in, std::size_t n, char* out);
