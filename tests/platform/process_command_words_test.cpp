/*
 * Checks how a command line is split into words by shell quoting rules with nothing expanded, and
 * how a file name is kept from being read as an option.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/process/command_words.h"

namespace {

struct Case {
    const char* line;
    std::vector<std::string> words;
};

TEST(CommandWords, SplitAsAShellWouldWithoutExpanding) {
    // Inside double quotes a backslash goes only before characters such as a quote or $, so \n
    // keeps its own; inside single quotes it always stays. Empty quotes still make a word, and an
    // open quote runs to the end of the line.
    const Case cases[] = {
        {"", {}},
        {"  \t ", {}},
        {"notepad.exe letter.txt", {"notepad.exe", "letter.txt"}},
        {"  lead   trail  ", {"lead", "trail"}},
        {"a\tb\nc", {"a", "b", "c"}},
        {"viewer 'two words' x", {"viewer", "two words", "x"}},
        {"viewer \"two words\"", {"viewer", "two words"}},
        {"pre'mid dle'post", {"premid dlepost"}},
        {"say \"a \\\"b\\\" \\$HOME \\n\"", {"say", "a \"b\" $HOME \\n"}},
        {"'a\\b'", {"a\\b"}},
        {"one\\ word", {"one word"}},
        {"x '' \"\"", {"x", "", ""}},
        {"$HOME *.txt ; rm -rf /", {"$HOME", "*.txt", ";", "rm", "-rf", "/"}},
        {"open 'unterminated rest", {"open", "unterminated rest"}},
        {"trailing\\", {"trailing"}},
    };
    for (const Case& c : cases) EXPECT_EQ(process::SplitCommandWords(c.line), c.words) << "line: " << c.line;
}

// A leading "./" names the same file but no longer starts with a dash. Other names pass unchanged.
TEST(CommandWords, AFileNameIsNeverTakenForAnOption) {
    EXPECT_EQ(process::FileArgument("-rf"), "./-rf");
    EXPECT_EQ(process::FileArgument("--help.txt"), "./--help.txt");
    EXPECT_EQ(process::FileArgument("notes-1.txt"), "notes-1.txt");
    EXPECT_EQ(process::FileArgument("/tmp/-x"), "/tmp/-x");
}

}  // namespace
