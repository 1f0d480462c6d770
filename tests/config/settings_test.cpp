/*
 * Covers the helpers beneath profiles and start-up options: reading and writing single INI keys,
 * layering a profile over _config_, and finding the program's files. The tests go through
 * g_options.ini_path, which they set themselves or leave to LoadProgramOptions, and check either
 * the raw file text or the value read back.
 */
#include <optional>
#include <sys/stat.h>

#include "common/ini_file.h"
#include "common/load_program_options.h"
#include "common/locate_program_file.h"
#include "common/settings.h"
#include "config/config_fixture.h"
#include "platform/fs/known_folders.h"
#include "session/session.h"

namespace {

// -13 is written as 2^32 - 13 = 4294967283, and the reader turns it back into a signed number.
TEST_F(ConfigTest, NegativeIntegersAreStoredUnsignedAndReadBack) {
    g_options.ini_path = dir_ + "/my.ini";
    WriteIntSetting(kConfigSection, "FHEIGHT", -13);
    EXPECT_EQ(Get(g_options.ini_path), "[_config_]\nFHEIGHT=4294967283\n");
    EXPECT_EQ(IniReadInt(kConfigSection, "FHEIGHT", 0), -13);
}

TEST_F(ConfigTest, SessionOverrideKeepsOnlyWhatDiffersFromConfig) {
    g_options.ini_path = dir_ + "/my.ini";
    std::strcpy(session_.profile.name, "work");
    struct Case {
        std::optional<const char*> config;
        int32_t value;
        std::optional<std::string> stored;
    } cases[] = {
        {std::nullopt, 1, "1"},                    // no program-wide value: stored even at its start value
        {"1", 1, std::nullopt},                    // equal: removed from the profile
        {"1", 0, "0"},          {"99", 99, "99"},  // the sentinel: every profile stores the option
        {"99", 1, "1"},         {"73", 65, "65"},
    };
    for (const auto& c : cases) {
        // The profile starts with BELL=5, a value no case expects, so an equal value has to delete
        // the line and not merely skip writing it.
        Put("my.ini", c.config ? std::string("[_config_]\nBELL=") + *c.config + "\n[work]\nBELL=5\n"
                               : "[work]\nBELL=5\n");
        WriteSessionOverride(session_.profile.name, "BELL", c.value);
        char buf[16];
        // n is the length read, and 0 here means the key is gone.
        int n = IniReadString("work", "BELL", "", buf, sizeof buf);
        if (c.stored)
            EXPECT_EQ(std::string(buf), *c.stored) << c.value;
        else
            EXPECT_EQ(n, 0) << "kept " << buf;
    }
}

TEST_F(ConfigTest, SessionIntComesFromProfileThenConfigThenFallback) {
    g_options.ini_path = dir_ + "/my.ini";
    // The section is [Work] but is asked for as "work", so section names match without regard to
    // case.
    Put("my.ini", "[_config_]\nRECU=1\nSTOU=0\n[Work]\nSTOU=1\n");
    EXPECT_EQ(ReadSessionInt("work", "STOU", 7), 1);
    EXPECT_EQ(ReadSessionInt("work", "RECU", 7), 1);
    EXPECT_EQ(ReadSessionInt("work", "BELL", 7), 7);
    EXPECT_EQ(ReadSessionInt("other", "STOU", 7), 0);
}

TEST_F(ConfigTest, ProgramFilesAreFoundInCurrentThenProgramThenConfigDirectory) {
    // The process id keeps parallel runs apart, as the program directory is shared.
    const std::string name = "TW_LOCATE_" + std::to_string(getpid()) + ".INI";
    const std::string beside_program = JoinPath(ProgramDirectory(), name);
    // With no such file anywhere, the answer is still a path in the config directory.
    EXPECT_EQ(LocateProgramFile(name), dir_ + "/xdg/tarnwick/" + name);
    Put(beside_program, "");
    EXPECT_EQ(LocateProgramFile(name), beside_program);
    Put(name, "");
    EXPECT_EQ(LocateProgramFile(name), dir_ + "/" + name);
    // This copy lies beside the program, so it is removed by hand.
    std::remove(beside_program.c_str());
}

TEST_F(ConfigTest, FirstWriteMakesTheConfigDirectoryAndAnOwnerOnlyFile) {
    char line[] = "";
    LoadProgramOptions(session_.profile, line);
    ASSERT_EQ(g_options.ini_path, config_ini_);
    std::strcpy(session_.profile.name, "work");
    SaveSessionName(session_.profile.name);
    WriteConfigString("MAILADDR", "me@example.org");
    WriteConfigString("LOC", "10,10,500,440,0,0");
    // A null value removes the key, so LOC is absent from the text below.
    WriteConfigString("LOC", nullptr);
    EXPECT_EQ(Get(config_ini_), "[_config_]\nSESSION=work\nMAILADDR=me@example.org\n");
    // The size 6 includes the terminator, which leaves five characters.
    EXPECT_EQ(ReadConfigString("MAILADDR", "", 6), "me@ex");
    struct stat st {};
    ASSERT_EQ(stat(config_ini_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
