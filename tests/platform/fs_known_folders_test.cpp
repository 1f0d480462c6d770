/*
 * Checks how the configuration, program and installed data directories are found. The first
 * depends on XDG_CONFIG_HOME and HOME, which ScopedEnv changes for one row at a time; the last is
 * worked out from the path of the program folder alone. An empty string stands for no installed
 * data directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/fs/known_folders.h"

namespace {

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, because a later setenv or unsetenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(KnownFolders, ConfigDirectoryFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/x/cfg", "/home/u", "/x/cfg/tarnwick"},
        {"/x/cfg/", "/home/u", "/x/cfg/tarnwick"},
        {"relative", "/home/u", "/home/u/.config/tarnwick"},
        {"", "/home/u", "/home/u/.config/tarnwick"},
        {nullptr, "/home/u", "/home/u/.config/tarnwick"},
    };
    // A relative, empty or unset XDG_CONFIG_HOME falls back to .config under HOME.
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(ConfigDirectory(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(KnownFolders, ProgramDirectoryHoldsTheRunningExecutable) {
    std::string dir = ProgramDirectory();
    ASSERT_FALSE(dir.empty());
    // The test executable must be named test_platform for this to hold.
    EXPECT_TRUE(FileExists(JoinPath(dir, "test_platform")));
    EXPECT_FALSE(FileExists(dir)) << "a directory is not a file";
}

TEST(KnownFolders, InstalledDataDirectoryOnlyBesideABinFolder) {
    std::string datadir = TW_INSTALL_DATADIR;
    // Cutting the suffix gives the prefix, so TW_INSTALL_DATADIR has to end in /share/tarnwick.
    std::string prefix = datadir.substr(0, datadir.size() - std::string("/share/tarnwick").size());
    EXPECT_EQ(InstalledDataDirectory(prefix + "/bin"), datadir);
    // A staged or moved installation finds its own data folder.
    EXPECT_EQ(InstalledDataDirectory("/tmp/stage/usr/bin"), "/tmp/stage/usr/share/tarnwick");
    EXPECT_EQ(InstalledDataDirectory(ProgramDirectory()), "");
    EXPECT_EQ(InstalledDataDirectory("/opt/tarnwick/sbin"), "");
    EXPECT_EQ(InstalledDataDirectory("/bin"), "");
    EXPECT_EQ(InstalledDataDirectory(""), "");
}

}  // namespace
