/*
 * Starts real programs through StartDetachedProcess and judges them by the files they write, since
 * a detached program hands back no output. Each test works in a temporary directory of its own,
 * and WaitForFile polls there until the result is complete.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/process/start_process.h"

namespace {

namespace fs = std::filesystem;

// A final newline marks the file as complete, so a program under test must write it last. The file
// is opened anew each round, as it may not exist yet. After 1000 rounds of 10 ms, about ten
// seconds, the result is an empty string.
std::string WaitForFile(const fs::path& path) {
    // Generous: the started program runs on its own; this only bounds a hang.
    for (int i = 0; i < 1000; ++i) {
        std::ifstream in(path);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!text.empty() && text.back() == '\n') return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
}

class StartProcessTest : public testing::Test {
protected:
    void SetUp() override {
        // An array and not a literal, because mkdtemp writes the chosen name over the X's.
        char pattern[] = "/tmp/tw-process-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(StartProcessTest, ArgumentsArriveUnchangedWithoutAShell) {
    const fs::path out = dir_ / "out";
    // Every argument reaches the program as it is: no word splitting, no
    // expansion, no command separators.
    ASSERT_TRUE(process::StartDetachedProcess(
        {"/bin/sh", "-c", "printf '%s|' \"$@\" > \"$0\"; echo >> \"$0\"", out.string(), "two words", "$HOME",
         "*", "; touch " + (dir_ / "injected").string()}));
    // The shell takes the first argument after the script as $0, here the output path, and printf
    // repeats its format for each of the others, which leaves a "|" after the last one too.
    EXPECT_EQ(WaitForFile(out), "two words|$HOME|*|; touch " + (dir_ / "injected").string() + "|\n");
    EXPECT_FALSE(fs::exists(dir_ / "injected"));
}

TEST_F(StartProcessTest, RunsInASessionOfItsOwnWithInputFromNull) {
    // The program writes two lines, and the first alone would already satisfy WaitForFile. It
    // therefore fills a .part file and renames it, so the awaited name appears with both lines in
    // it.
    const fs::path out = dir_ / "out";
    ASSERT_TRUE(process::StartDetachedProcess(
        {"sh", "-c",
         "{ cut -d' ' -f6 /proc/$$/stat; readlink /proc/$$/fd/0; } > \"$0.part\" && "
         "mv \"$0.part\" \"$0\"",
         out.string()}));
    const std::string text = WaitForFile(out);
    ASSERT_FALSE(text.empty());
    // Field 6 of /proc/PID/stat is the session id, which must differ from the session of this test
    // process.
    EXPECT_NE(text.substr(0, text.find('\n')), std::to_string(getsid(0)));
    EXPECT_EQ(text.substr(text.find('\n') + 1), "/dev/null\n");
}

TEST_F(StartProcessTest, AProgramThatCannotStartIsReported) {
    EXPECT_FALSE(process::StartDetachedProcess({}));
    EXPECT_FALSE(process::StartDetachedProcess({""}));
    EXPECT_FALSE(process::StartDetachedProcess({"tarnwick-no-such-program-here"}));
    EXPECT_FALSE(process::StartDetachedProcess({(dir_ / "missing").string()}));
    // Created without execute permission, so the file exists but cannot be run.
    std::ofstream(dir_ / "plain") << "not a program\n";
    EXPECT_FALSE(process::StartDetachedProcess({(dir_ / "plain").string()}));
}

}  // namespace
