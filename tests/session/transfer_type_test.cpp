#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "session/transfer_type.h"

namespace {

// Decodes the blocks one after the other as the receive loop does.
std::string DecodeBlocks(const std::vector<std::string>& blocks) {
    AsciiDecoder decoder;
    std::string out;
    for (std::string block : blocks) {
        bool lone_cr = false;
        std::size_t n = decoder.Decode(block.data(), block.size(), &lone_cr);
        if (lone_cr) out += '\r';
        out.append(block.data(), n);
    }
    if (decoder.held_cr) out += '\r';
    return out;
}

TEST(AsciiLineEnds, DownloadsLoseTheCrOfEachCrLfAcrossBlockBoundaries) {
    struct Case {
        std::vector<std::string> blocks;
        std::string out;
    };
    const Case cases[] = {
        {{"a\r\nb\r\n"}, "a\nb\n"},
        {{"a\r", "\nb"}, "a\nb"},  // the pair split by a block end
        {{"a\r", "b"}, "a\rb"},    // a lone CR held back, then written
        {{"a\r", "\r\n"}, "a\r\n"},
        {{"\r\r\n\r"}, "\r\n\r"},      // a CR at the very end stays
        {{"x\r", "", "\ny"}, "x\ny"},  // an empty block changes nothing
        {{"no line ends"}, "no line ends"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeBlocks(c.blocks), c.out);
}

TEST(AsciiLineEnds, UploadsGetCrLf) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"a\nb\n", "a\r\nb\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"keep\r\n", "keep\r\r\n"},  // every LF, as a local text file has them
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string out(2 * c.in.size(), '\0');
        out.resize(EncodeAsciiLineEnds(c.in.data(), c.in.size(), out.data()));
        EXPECT_EQ(out, c.out);
    }
}

}  // namespace
