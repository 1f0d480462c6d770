/*
 * Exercises start-up: LoadProgramOptions takes the INI file and profile name from the front of the
 * command line, returns the rest, and fills g_options and the session's profile from the chosen
 * file. The tests write small files into the scratch folder and pass the line in a writable
 * buffer. g_options is global and is not cleared by a load, so a test resets it or presets a value
 * where leftovers would hide a result. The font settings are loaded by a separate call that needs
 * just g_options.ini_path.
 */
#include <utility>
#include <vector>

#include "common/ini_file.h"
#include "common/load_program_options.h"
#include "common/message_log.h"
#include "config/config_fixture.h"
#include "session/session.h"

namespace {

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    // The search restarts at the front after each replacement, so the loop ends only if the new
    // text does not contain the old.
    for (size_t p; (p = s.find(from)) != std::string::npos;) s.replace(p, from.size(), to);
    return s;
}

TEST_F(ConfigTest, CommandLineOptions) {
    Put("x.ini", "");
    Put("my.ini", "");
    // Although this file exists, the case "-i x" expects it not to be located and the default file
    // to be used.
    Put("x", "");
    const std::string long_name(100, 'n');
    // "@" stands for the scratch folder; an empty ini means the default file.
    struct Case {
        // Options count only at the front, -i before -p, in either case of letter. So "-p work -i
        // my.ini" hands back "-i my.ini" as the rest, and spaces inside the rest are kept. A
        // profile name is cut to 79 characters.
        std::string line, ini, profile, rest, message;
    } cases[] = {
        {"-i x.ini", "@/x.ini", "", "", ""},
        {"-I x.ini host:/f", "@/x.ini", "", "host:/f", ""},
        {"-ini x.ini", "@/x.ini", "", "", ""},
        {"-i @/my.ini", "@/my.ini", "", "", ""},
        {"-i missing.ini", "", "", "", "Failed to locate missing.ini, using @/xdg/tarnwick/TARNWICK.INI"},
        {"-i", "", "", "", "Failed to locate , using @/xdg/tarnwick/TARNWICK.INI"},
        {"-i x -p work", "", "work", "", "Failed to locate x, using @/xdg/tarnwick/TARNWICK.INI"},
        {"-p work host:/a/b", "", "work", "host:/a/b", ""},
        {"-i my.ini -p work", "@/my.ini", "work", "", ""},
        {"-p work -i my.ini", "", "work", "-i my.ini", ""},
        {"-P  work   local:/x  host:/y", "", "work", "local:/x  host:/y", ""},
        {"-p " + long_name + " r", "", long_name.substr(0, 79), "r", ""},
        {"host:/a/b -p work", "", "", "host:/a/b -p work", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Keeps the path of one case from passing for the result of the next. The profile is not
        // reset, so the last case also shows that a line without -p clears the long name before
        // it.
        g_options = ProgramOptions{};
        std::string line = Replace(c.line, "@", dir_);
        std::vector<char> buf(line.begin(), line.end());
        buf.push_back('\0');
        // Boxes pile up over the cases, so each case compares against the count before its own
        // call.
        size_t boxes = platform_.MessageBoxes().size();

        EXPECT_EQ(std::string(LoadProgramOptions(session_.profile, buf.data())), c.rest);
        EXPECT_EQ(g_options.ini_path, c.ini.empty() ? config_ini_ : Replace(c.ini, "@", dir_));
        EXPECT_STREQ(session_.profile.name, c.profile.c_str());
        auto shown = platform_.MessageBoxes();
        if (c.message.empty()) {
            EXPECT_EQ(shown.size(), boxes);
        } else {
            // Stops here if no box was added, since back() on an empty list is undefined.
            ASSERT_EQ(shown.size(), boxes + 1);
            EXPECT_EQ(shown.back().text, Replace(c.message, "@", dir_));
            EXPECT_EQ(shown.back().title, "Tarnwick");
            EXPECT_EQ(shown.back().flags, gui::kMbOk);
        }
    }
}

TEST_F(ConfigTest, StartUpReadsTheChosenFileWithTheProfileOverridingConfig) {
    Put("my.ini",
        "[_config_]\nSESSION=home\nMAILADDR=me@example.org\nVIEWER=less -R\nVERBOSE=1\n"
        "HASH=0\nBELL=0\nRECU=0\nAUTOSTART=0\nFONT=3\nDBLCLK=2\nLONGDIR=1\n"
        "[work]\nBELL=1\nRECU=1\n"
        "[home]\nSTOU=1\n");
    // Leftovers from an earlier session: the load must put all four fields back to their defaults.
    std::strcpy(session_.profile.user, "someone");
    std::strcpy(session_.profile.password, "secret");
    session_.profile.host_type = 6010;
    session_.profile.timeout = 30;

    char line[] = "-i my.ini -p work";
    LoadProgramOptions(session_.profile, line);
    EXPECT_STREQ(session_.profile.user, "");
    EXPECT_STREQ(session_.profile.password, "");
    EXPECT_EQ(session_.profile.host_type, 6000);
    EXPECT_EQ(session_.profile.timeout, 65);
    EXPECT_EQ(g_options.mailaddr, "me@example.org");
    EXPECT_EQ(g_options.viewer, "less -R");
    EXPECT_TRUE(g_options.verbose);
    EXPECT_TRUE(DebugMessages());
    EXPECT_FALSE(g_options.hash);
    EXPECT_TRUE(g_options.bell);
    EXPECT_TRUE(g_options.recu);
    // STOU=1 stands in [home], which is not read here because -p work takes precedence over
    // SESSION=home.
    EXPECT_FALSE(g_options.stou);
    EXPECT_TRUE(g_options.doupdate) << "missing everywhere keeps its value";
    EXPECT_FALSE(g_options.autostart);
    EXPECT_EQ(g_options.font, 3);
    EXPECT_EQ(g_options.dblclk, 2);
    EXPECT_TRUE(g_options.longdir);

    // Without -p the profile comes from SESSION, so [home] now applies and turns stou on.
    char no_profile[] = "-i my.ini";
    LoadProgramOptions(session_.profile, no_profile);
    EXPECT_STREQ(session_.profile.name, "home");
    EXPECT_TRUE(g_options.stou);
    // VERBOSE=1 switched debug messages on for the whole process, so they are turned off for later
    // tests.
    SetDebugMessages(false);
}

TEST_F(ConfigTest, TransferStepSizesAreBroughtIntoRange) {
    struct Case {
        const char* stored;
        // The range is 80 to 4096. 4294967283 is 2^32 - 13, so it reads as -13 and is raised to 80
        // instead of being cut to 4096.
        int expected;
    } cases[] = {{"10", 80}, {"5000", 4096}, {"1000", 1000}, {"4294967283", 80}, {"80", 80}};
    for (const Case& c : cases) {
        Put("my.ini", std::string("[_config_]\nRBP=") + c.stored + "\nSBP=" + c.stored + "\n");
        char line[] = "-i my.ini";
        LoadProgramOptions(session_.profile, line);
        EXPECT_EQ(g_options.rbp, c.expected) << c.stored;
        EXPECT_EQ(g_options.sbp, c.expected) << c.stored;
    }
    // The last case left both sizes at 80, so the values below show that missing keys bring back
    // the defaults.
    Put("my.ini", "");
    char line[] = "-i my.ini";
    LoadProgramOptions(session_.profile, line);
    EXPECT_EQ(g_options.rbp, 4096);
    EXPECT_EQ(g_options.sbp, 512);
}

// A new user sees sizes and dates; one who turned them off keeps them off.
TEST_F(ConfigTest, FullDirectoryInformationStartsOn) {
    for (const auto& [stored, longdir] : {std::pair<const char*, bool>{"", true}, {"LONGDIR=0\n", false}}) {
        Put("my.ini", std::string("[_config_]\n") + stored);
        // Starts from the opposite value, so the check passes only if the load sets it.
        g_options.longdir = !longdir;
        char line[] = "-i my.ini";
        LoadProgramOptions(session_.profile, line);
        EXPECT_EQ(g_options.longdir, longdir) << "[" << stored << "]";
    }
}

TEST_F(ConfigTest, FontKeysReadBackWhatWasWritten) {
    g_options.ini_path = dir_ + "/my.ini";
    LoadFontOptions();
    EXPECT_EQ(g_options.fheight, -11);
    EXPECT_EQ(g_options.fname, "Courier New");
    // FHEIGHT is -13 in unsigned form. FPITCH=300 is limited to 255, where wrapping to a byte
    // would give 44.
    Put("my.ini", "[_config_]\nFHEIGHT=4294967283\nFWEIGHT=700\nFPITCH=300\nFNAME=DejaVu Sans Mono\n");
    LoadFontOptions();
    EXPECT_EQ(g_options.fheight, -13);
    EXPECT_EQ(g_options.fweight, 700);
    EXPECT_EQ(g_options.fpitch, 255);
    EXPECT_EQ(g_options.fname, "DejaVu Sans Mono");
}

}  // namespace
