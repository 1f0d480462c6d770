/*
 * Checks the text helpers that edit a C string in place, together with the line helpers that cut
 * listing lines into words and columns. Most cases are tables of input and expected text run
 * through ExpectInPlace, which hands the helper a writable copy and compares whatever pointer
 * comes back. Where the buffer itself matters after the call, as with CutLastToken and CutAt, the
 * test keeps its own array and looks at both.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/text_helpers.h"
#include "listing/line_helpers.h"

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

template <typename F>
void ExpectInPlace(F helper, std::initializer_list<TextCase> cases) {
    // The helpers write into their argument, so a literal can't be passed directly. An input may
    // have at most 199 characters, as strcpy doesn't check the buffer's size.
    for (const TextCase& c : cases) {
        char buffer[200];
        std::strcpy(buffer, c.input);
        EXPECT_STREQ(helper(buffer), c.expected) << "[" << c.input << "]";
    }
}

}  // namespace

TEST(TextHelpers, TrimRightFindTextToLower) {
    ExpectInPlace(TrimRight, {{"name \t\r\n", "name"}, {" \t\r\n", ""}, {"", ""}, {"a b", "a b"}});
    // '@' and '[' are the ASCII neighbours of 'A' and 'Z', so they catch a range that is one too
    // wide; the byte above 127 has to pass through unchanged.
    ExpectInPlace(ToLowerText, {{"ReadMe.TXT", "readme.txt"}, {"\xC4Z@[", "\xC4z@["}});
    EXPECT_EQ(TrimRight(nullptr), nullptr);

    char text[] = "total 12 Dir";
    EXPECT_EQ(FindText(text, "Dir"), text + 9);
    EXPECT_EQ(FindText(text, "dir"), nullptr);
    EXPECT_EQ(FindText(static_cast<char*>(nullptr), "x"), nullptr);
    EXPECT_EQ(FindText(text, nullptr), nullptr);
}

TEST(LineHelpers, HasDirMarkerKnowsTheSixMarkers) {
    for (const char* yes : {"a DIR b", "a dir b", "a Dir b", "<DIR>", "x<DIRECTORY>", "<dir>"})
        EXPECT_TRUE(HasDirMarker(yes)) << yes;
    // The bare words need a blank on both sides, so "a DIR" at the end of a line fails, and the
    // bracketed form isn't accepted in mixed case.
    for (const char* no : {"DIR", "a DIR", "a DIRS b", "<Dir>", "directory", ""})
        EXPECT_FALSE(HasDirMarker(no)) << no;
}

TEST(LineHelpers, LastTokenIsTheStartOfTheLastWord) {
    ExpectInPlace(LastToken, {
                                 {"-rw-r--r-- 1 notes.txt  ", "notes.txt"},
                                 {"one", "one"},
                                 {"   ", ""},
                                 {"a\tb", "b"},
                                 {"a b\tc", "b\tc"},  // the last blank wins over a later tab
                                 {"a  \t b", "b"},
                             });
}

TEST(LineHelpers, CutLastTokenLeavesWhatPrecedesTheName) {
    char line[] = "Mar  3  1995   notes.txt";
    char* name = CutLastToken(line);
    EXPECT_STREQ(name, "notes.txt");
    EXPECT_STREQ(line, "Mar  3  1995  ");  // one separating character removed

    char single[] = "alone";
    // Without a blank the whole line is the name: the returned pointer is the line's start and
    // nothing is cut off.
    EXPECT_EQ(CutLastToken(single), single);
    EXPECT_STREQ(single, "alone");
}

TEST(LineHelpers, NextTokenSkipsTheFirstWordAndItsBlanks) {
    ExpectInPlace(NextToken,
                  {{"NOTES.TXT;3  \t 5/6 x", "5/6 x"}, {"word", ""}, {"  lead", "lead"}, {"", ""}});
}

TEST(LineHelpers, SqueezeInfo) {
    ExpectInPlace(SqueezeInfo, {
                                   {"03-03-95  12:30PM      512", "030395 1230PM 512"},
                                   {"Mar  3  1995\t\t512", "Mar 3 1995 512"},
                                   {"   lead", " lead"},
                                   {"a - b", "a  b"},  // blanks apart before the '-' went both stay
                                   {"", ""},
                               });
}

TEST(LineHelpers, SqueezeNameRemovesInnerBlankRuns) {
    // Blanks at both ends go in either mode; the flag decides whether an inner run shrinks to one
    // blank or disappears.
    ExpectInPlace([](char* text) { return SqueezeName(text, false); },
                  {{"  MY   FILE  NAME  ", "MYFILENAME"}, {"A B", "AB"}, {"   ", ""}});
    ExpectInPlace([](char* text) { return SqueezeName(text, true); },
                  {{"  MY   FILE  NAME  ", "MY FILE NAME"}});
}

TEST(LineHelpers, ColumnsPastTheEndReadEmpty) {
    char line[] = "0123456789";
    EXPECT_STREQ(ColumnText(line, 4), "456789");
    // Column 10 is the terminator of this ten-character line, while 99 lies outside the array, so
    // the length has to be checked before the pointer is moved.
    EXPECT_STREQ(ColumnText(line, 10), "");
    EXPECT_STREQ(ColumnText(line, 99), "");
    CutAt(line, 99);
    EXPECT_STREQ(line, "0123456789");
    CutAt(line, 3);
    EXPECT_STREQ(line, "012");
}
