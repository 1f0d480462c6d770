#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/memory/memory_platform.h"

namespace {

// The memory platform's timers run only as the test moves their clock:
// each when due, earliest first, as often as its interval fits, and never
// again once killed, also from inside its own call.
TEST(MemoryTimers, RunAsTheirClockIsMoved) {
    gui::memory::MemoryPlatform platform;
    std::vector<std::string> calls;
    int fast_calls = 0;
    int fast = 0;
    fast = platform.SetTimer(20, [&] {
        calls.push_back("fast");
        if (++fast_calls == 3) platform.KillTimer(fast);
    });
    platform.SetTimer(50, [&] { calls.push_back("slow"); });

    platform.AdvanceTimers(19);
    EXPECT_TRUE(calls.empty());
    platform.AdvanceTimers(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"fast"}));
    platform.AdvanceTimers(130);
    EXPECT_EQ(calls, (std::vector<std::string>{"fast", "fast", "slow", "fast", "slow", "slow"}));
    EXPECT_EQ(platform.RunningTimers(), 1u);
}

}  // namespace
