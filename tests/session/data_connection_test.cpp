/*
 * Feeds literal 227 replies to ParsePassiveReply and checks its return value, the six numbers and
 * the message log together, so a readable reply must log nothing and an unreadable one exactly one
 * line.
 */
#include <gtest/gtest.h>
#include <string>

#include "common/message_log.h"
#include "session/data_connection.h"

namespace {

TEST(ParsePassiveReply, FindsTheSixNumbers) {
    struct Case {
        const char* reply;
        bool ok;
        unsigned numbers[6];
        const char* logged;
    };
    // The two messages tell the failures apart: once a start is found, such as the opening
    // parenthesis, the text after it is quoted without the closing one; with no start the whole
    // reply is quoted.
    const Case cases[] = {
        {"227 Entering Passive Mode (192,168,1,2,4,1)", true, {192, 168, 1, 2, 4, 1}, nullptr},
        {"227 Entering Passive Mode 192,168,1,2,4,1", true, {192, 168, 1, 2, 4, 1}, nullptr},
        // Without parentheses the search starts after the code: the 6 counts.
        {"227 Entering Passive Mode 6,7,8,9,4,1", true, {6, 7, 8, 9, 4, 1}, nullptr},
        {"227 =127,0,0,1,200,10) and more", true, {127, 0, 0, 1, 200, 10}, nullptr},
        {"227 Entering Passive Mode (127,0,0,1,4)", false, {}, "bad address in 127,0,0,1,4"},
        {"227 Entering Passive Mode ()", false, {}, "bad address in "},
        {"227 Entering Passive Mode", false, {}, "unable to parse info 227 Entering Passive Mode"},
        {"227", false, {}, "unable to parse info 227"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        ClearMessageHistory();
        // The parser gets a writable buffer, so it works on a copy of the literal.
        std::string line = c.reply;
        unsigned n[6] = {};
        EXPECT_EQ(ParsePassiveReply(line.data(), n), c.ok);
        if (c.ok) {
            for (int i = 0; i < 6; ++i) EXPECT_EQ(n[i], c.numbers[i]);
            EXPECT_EQ(MessageCount(), 0);
        } else {
            ASSERT_EQ(MessageCount(), 1);
            EXPECT_EQ(MessageLine(0), c.logged);
        }
    }
}

}  // namespace
