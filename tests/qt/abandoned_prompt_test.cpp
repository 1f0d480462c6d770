/*
 * Checks that a test which fails before a prompt, or leaves one open, ends as a failure and does
 * not hang. The outer test runs this same binary again for each inner test, collects its output
 * and exit code, and looks for the expected messages. The inner tests fail by design, and their
 * DISABLED_ prefix keeps them out of ordinary runs.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "qt_fixture.h"
#include "ui/prompts.h"

namespace {

// The inner tests run only in a child process started by the outer one:
// each fails, and must end.
class AbandonedPromptTest : public QtTest {};

// A fatal assertion by itself returns from this helper only, and the caller would go on to its
// prompt. The outer test requires that it does not.
void SelectMissingEntry() { ASSERT_TRUE(false) << "the entry is not listed"; }

TEST_F(AbandonedPromptTest, DISABLED_HelperFailsBeforeAPrompt) {
    SelectMissingEntry();
    std::puts("went on after the helper failed");
    char answer[80];
    PromptLine(answer, sizeof answer, "%s", "Enter remote file name:");
}

TEST_F(AbandonedPromptTest, DISABLED_PromptLeftOpen) {
    char answer[80];
    const int answered = PromptLine(answer, sizeof answer, "%s", "Enter remote file name:");
    std::printf("the prompt ended with %d\n", answered);
}

struct Child {
    // Stays -1 when the child could not be started or did not exit by itself.
    int exit_code = -1;
    std::string output;
};

// Runs one inner test; a child that hangs is ended after half a minute.
Child RunInner(const char* name) {
    char self[PATH_MAX];
    // readlink adds no terminator, so one byte is kept free for it.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    self[n] = '\0';
    // The child inherits this setting through popen. It is removed again after the run so that
    // later tests do not see it.
    setenv("TW_TEST_PROMPT_LIMIT_MS", "100", 1);
    // popen captures standard output only, so standard error is joined to it. The quotes keep a
    // path with spaces in one piece.
    const std::string command = std::string("timeout 30 '") + self +
                                "' --gtest_also_run_disabled_tests --gtest_filter=AbandonedPromptTest." +
                                name + " 2>&1";
    Child child;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return child;
    std::array<char, 4096> buffer;
    while (size_t got = fread(buffer.data(), 1, buffer.size(), pipe)) child.output.append(buffer.data(), got);
    const int status = pclose(pipe);
    unsetenv("TW_TEST_PROMPT_LIMIT_MS");
    child.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return child;
}

TEST(AbandonedPrompt, EndsItsTestAsAFailure) {
    const struct {
        const char* inner;
        std::vector<const char*> shown;  // in the child's output
    } cases[] = {
        {"DISABLED_HelperFailsBeforeAPrompt", {"the entry is not listed"}},
        {"DISABLED_PromptLeftOpen", {"left open; cancelled", "the prompt ended with 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inner);
        const Child child = RunInner(c.inner);
        // gtest's exit code for a run with failed tests is 1.
        EXPECT_EQ(child.exit_code, 1) << child.output;  // failed, not ended by the hang's bound (124)
        for (const char* text : c.shown) EXPECT_NE(child.output.find(text), std::string::npos) << text;
        EXPECT_EQ(child.output.find("went on after the helper failed"), std::string::npos) << child.output;
    }
}

}  // namespace
