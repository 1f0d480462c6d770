/*
 * Tests reading and rewriting of INI files against real files in a fresh folder for each test. Put
 * and Get move raw bytes past the profile functions, so a test can set an exact layout and compare
 * the exact result. The later tests cover file modes, failed writes, and writers that run at the
 * same time in threads and in processes. A lock file beside the INI file is part of the expected
 * folder content.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/ini/profile_file.h"

namespace {

// Gives each test its own folder. No INI file exists in it until Put or a profile write makes one.
class ProfileFileTest : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tw_ini_XXXXXX";
        dir_ = mkdtemp(tmpl);
        path_ = dir_ + "/TARNWICK.INI";
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    // Binary mode keeps CR LF and a missing last line break exactly as given.
    void Put(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    std::string Get() const {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Names that start with a dot are left out, which drops the . and .. entries.
    std::vector<std::string> DirEntries() const {
        std::vector<std::string> names;
        DIR* d = opendir(dir_.c_str());
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') names.emplace_back(e->d_name);
        closedir(d);
        return names;
    }
    unsigned Mode() const {
        struct stat st {};
        stat(path_.c_str(), &st);
        return st.st_mode & 0777;
    }

    // A test may point path_ elsewhere below dir_, and TearDown still removes it.
    std::string dir_, path_;
};

const char* const kSample =
    "; settings\n"
    "[_config_]\n"
    "VERBOSE=1\n"
    "EMPTY=\n"
    "  Spaced  =  a b  \n"
    "\n"
    "[Work]\n"
    "HOST=ftp.example.org\n"
    "# a comment\n"
    "\n";

TEST_F(ProfileFileTest, ReadStringReportsLengthSoMissingAndEmptyLookAlike) {
    Put(kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        size_t capacity;
        const char* text;
        int count;
    } cases[] = {
        {"_config_", "VERBOSE", "x", 80, "1", 1},
        {"_config_", "EMPTY", "x", 80, "", 0},   // present, empty
        {"_config_", "MISSING", "", 80, "", 0},  // missing, empty default
        {"_config_", "MISSING", "dflt", 80, "dflt", 4},
        {"_CONFIG_", "verbose", "", 80, "1", 1},   // names ignore case
        {"_config_", "spaced", "", 80, "a b", 3},  // blanks around = and value
        {"work", "HOST", "", 4, "ftp", 3},         // cut to capacity - 1
        {"work", "HOST", "", 1, "", 0},
        {"_config_", "HOST", "", 80, "", 0},  // key of another section
        {"Nowhere", "HOST", "d", 80, "d", 1},
        {"work", "# a comment", "", 80, "", 0},
    };
    for (const Case& c : cases) {
        // The buffer starts filled, so a call that wrote nothing would show. Even with a capacity
        // of 1 the terminator must be written.
        char buf[80] = "garbage";
        int n = ReadProfileString(path_, c.section, c.key, c.def, buf, c.capacity);
        EXPECT_EQ(n, c.count) << c.section << "/" << c.key;
        EXPECT_STREQ(buf, c.text) << c.section << "/" << c.key;
        // The overload that returns a string is cut to the same length, so a capacity of 4 gives
        // "ftp" here too.
        EXPECT_EQ(ReadProfileString(path_, c.section, c.key, c.def, c.capacity), c.text);
    }
}

TEST_F(ProfileFileTest, ReadIntTakesLeadingDigitsModulo2To32AsSigned) {
    // Values wrap at 4294967296: 4294967283 is 13 below it and reads as -13, and 2147483648
    // becomes INT32_MIN.
    struct Case {
        const char* value;
        int32_t expected;
    } cases[] = {
        {"4294967283", -13}, {"4294967285", -11}, {"4294967296", 0}, {"2147483648", INT32_MIN},
        {"12abc", 12},       {"abc", 0},          {"", 0},           {"-13", -13},
        {"+7", 7},           {"65", 65},
    };
    for (const Case& c : cases) {
        // The file has [s] and K while the call asks for S and k, so each row also relies on names
        // ignoring case.
        Put(std::string("[s]\nK=") + c.value + "\n");
        EXPECT_EQ(ReadProfileInt(path_, "S", "k", 99), c.expected) << c.value;
    }
    // The default is used for a missing key or file only; a key whose value has no digits gives 0,
    // as the rows "abc" and "" show.
    EXPECT_EQ(ReadProfileInt(path_, "s", "missing", 99), 99);
    EXPECT_EQ(ReadProfileInt(dir_ + "/none.ini", "s", "k", -5), -5);
}

TEST_F(ProfileFileTest, WritesKeepEveryOtherLineInPlace) {
    // A replaced key keeps the spelling it has in the file, VERBOSE. The new UID goes right after
    // HOST, ahead of the comment. The sample already ends in a blank line, so no second one is put
    // before [FIREWALL].
    Put(kSample);
    WriteProfileString(path_, "WORK", "UID", "anonymous");  // new key after the last one
    WriteProfileString(path_, "_config_", "verbose", "0");  // replaced in place
    WriteProfileString(path_, "FIREWALL", "HOST", "gate");  // new section at the end
    EXPECT_EQ(Get(),
              "; settings\n"
              "[_config_]\n"
              "VERBOSE=0\n"
              "EMPTY=\n"
              "  Spaced  =  a b  \n"
              "\n"
              "[Work]\n"
              "HOST=ftp.example.org\n"
              "UID=anonymous\n"
              "# a comment\n"
              "\n"
              "[FIREWALL]\n"
              "HOST=gate\n");

    RemoveProfileKey(path_, "_CONFIG_", "empty");
    // The section goes with its comment and blank line, up to the next heading.
    RemoveProfileSection(path_, "work");
    EXPECT_EQ(Get(),
              "; settings\n"
              "[_config_]\n"
              "VERBOSE=0\n"
              "  Spaced  =  a b  \n"
              "\n"
              "[FIREWALL]\n"
              "HOST=gate\n");
    EXPECT_EQ(ProfileSectionNames(path_), (std::vector<std::string>{"_config_", "FIREWALL"}));
}

TEST_F(ProfileFileTest, EdgesOfTheFileLayout) {
    // A last line without a line break, CR LF line breaks, a duplicate section.
    Put("[a]\r\nK=1\r\n[b]\r\nX=1\r\n[A]\r\nK=2");
    WriteProfileString(path_, "a", "N", "3");
    // Both [a] and [A] go, since names ignore case and every section of that name is removed.
    RemoveProfileSection(path_, "a");
    EXPECT_EQ(Get(), "[b]\r\nX=1\r\n");
    // The value ends at its first line break; otherwise [injected] would become a heading of its
    // own. The added lines take the CR LF of the file, and a blank line is put before the new
    // section because the file did not end in one.
    WriteProfileString(path_, "c", "Y", "line\r\n[injected]\nZ=1");
    EXPECT_EQ(Get(), "[b]\r\nX=1\r\n\r\n[c]\r\nY=line\r\n");
}

TEST_F(ProfileFileTest, FirstWriteCreatesOwnerOnlyFileAndFolder) {
    // The folder "new" does not exist yet, so the write has to create it before the file.
    path_ = dir_ + "/new/TARNWICK.INI";
    RemoveProfileKey(path_, "s", "k");
    EXPECT_FALSE(std::ifstream(path_).good()) << "a removal alone makes no file";
    ASSERT_TRUE(WriteProfileString(path_, "s", "k", "v"));
    EXPECT_EQ(Get(), "[s]\nk=v\n");
    EXPECT_EQ(Mode(), 0600u);
}

TEST_F(ProfileFileTest, RewriteKeepsFileOwnerOnlyAndLeavesNoTemporaryFile) {
    Put("[s]\nk=v\n");
    // The wider mode is set first, to show that a rewrite does not carry it over.
    chmod(path_.c_str(), 0644);
    ASSERT_TRUE(WriteProfileString(path_, "s", "k", "w"));
    EXPECT_EQ(Mode(), 0600u);
    // The lock file stays, owner-only like the file it guards.
    EXPECT_EQ(DirEntries(), (std::vector<std::string>{"TARNWICK.INI", "TARNWICK.INI.lock"}));
    struct stat st {};
    ASSERT_EQ(stat((path_ + ".lock").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ProfileFileTest, FailedWriteReportsItAndLeavesNoTemporaryFile) {
    // The write cannot put a file in place of this folder, yet the lock file has been made by then
    // and stays.
    mkdir(path_.c_str(), 0700);  // a folder where the file should be
    EXPECT_FALSE(WriteProfileString(path_, "s", "k", "w"));
    EXPECT_EQ(DirEntries(), (std::vector<std::string>{"TARNWICK.INI", "TARNWICK.INI.lock"}));
}

TEST_F(ProfileFileTest, UnreadableFileIsNotReplacedByTheOneKey) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads the file whatever its mode";
    Put("[s]\nk=v\nother=1\n");
    // Write-only mode makes the read fail while the file exists. Treating that as an empty file
    // would lose other=1.
    chmod(path_.c_str(), 0200);
    EXPECT_FALSE(WriteProfileString(path_, "s", "k", "w"));
    chmod(path_.c_str(), 0600);
    EXPECT_EQ(Get(), "[s]\nk=v\nother=1\n");
}

TEST_F(ProfileFileTest, TwoThreadsWritingLoseNoKey) {
    // Each write rewrites the file around one key, so two unguarded writers could each start from
    // the same old text and the later one would drop the other's key.
    auto writer = [&](const char* prefix) {
        for (int i = 0; i < 100; ++i)
            WriteProfileString(path_, "s", prefix + std::to_string(i), std::to_string(i));
    };
    std::thread a(writer, "A"), b(writer, "B");
    // These reads overlap the writers, and their result is not checked. The keys are compared only
    // after both joins.
    for (int i = 0; i < 100; ++i) ReadProfileInt(path_, "s", "A0", 0);
    a.join();
    b.join();
    for (int i = 0; i < 100; ++i) {
        // The default of -1 tells a lost key from key 0, whose value is 0.
        EXPECT_EQ(ReadProfileInt(path_, "s", "A" + std::to_string(i), -1), i);
        EXPECT_EQ(ReadProfileInt(path_, "s", "B" + std::to_string(i), -1), i);
    }
}

TEST_F(ProfileFileTest, TwoProcessesWritingLoseNoKey) {
    auto write_keys = [&](const char* prefix) {
        for (int i = 0; i < 200; ++i)
            WriteProfileString(path_, "s", prefix + std::to_string(i), std::to_string(i));
    };
    // The file exists before the fork, so both processes start from the same content.
    WriteProfileString(path_, "s", "start", "1");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        write_keys("C");
        // Leaves without returning into the test framework; otherwise the child would run TearDown
        // and delete the folder that the parent still uses.
        _exit(0);
    }
    write_keys("P");
    int status = 0;
    // The child must have ended before its keys are read.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(ReadProfileInt(path_, "s", "P" + std::to_string(i), -1), i);
        EXPECT_EQ(ReadProfileInt(path_, "s", "C" + std::to_string(i), -1), i);
    }
}

}  // namespace
