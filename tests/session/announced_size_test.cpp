#include <gtest/gtest.h>

#include "session/announced_size.h"
#include "session/session.h"

namespace {

constexpr int64_t kGiB = 1024LL * 1024 * 1024;

// A download's preliminary reply becomes its status text as it is, and the
// size it announces is the number in its last parentheses.
TEST(AnnouncedSize, TakenFromTheLastParenthesesOfThePreliminaryReply) {
    struct Case {
        const char* reply;
        int64_t size;
    };
    const Case cases[] = {
        {"150 Opening BINARY mode data connection for a.zip (100000 bytes)", 100000},
        {"150 Opening data connection for x (12 kbytes)", 12},  // "bytes" is tested first
        {"150 Opening data connection for x (12k)", 12288},
        {"150 Opening data connection for x (12 KB).", 12288},
        {"150 (1) Opening for big.iso (6442450944 BYTES)", 6 * kGiB},
        {"150 Opening data connection", 0},
        {"150 Opening for x (no size)", 0},
        {"150 Opening for huge (99999999999999999 k)", 0},
        {"150 Opening for huge (99999999999999999999 bytes)", 0},
        {"150 Opening for top (9007199254740991 k)", 9007199254740991LL * 1024},
    };
    Session session;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        SetStatusFromReply(session, c.reply);
        EXPECT_STREQ(session.state.status_text, c.reply);
        EXPECT_EQ(session.state.announced_size, c.size);
    }
}

}  // namespace
