/*
 * Checks how recvuniq turns a remote name into the local name a download is stored under. Each
 * test runs inside a new temporary folder made the current directory, because recvuniq looks there
 * for names already taken. Most checks are tables of remote and expected names passed through
 * Local(), which supplies the buffer and checks the return value. The options are process-wide, so
 * SetUp resets them before each test turns on what it needs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "common/message_log.h"
#include "common/program_options.h"
#include "common/session_profile.h"
#include "transfer/recvuniq.h"

namespace {

namespace fs = std::filesystem;

class RecvuniqTest : public testing::Test {
protected:
    void SetUp() override {
        // The old directory is noted before the change, as TearDown has to go back to it.
        char cwd[PATH_MAX];
        old_cwd_ = getcwd(cwd, sizeof cwd);
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tw-recvuniq-XXXXXX";
        dir_ = mkdtemp(pattern);
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        g_options = ProgramOptions{};
        SetDebugMessages(true);
        ClearMessageHistory();
    }
    void TearDown() override {
        // The process leaves the folder before it is removed. A failure here is added without
        // ending the function, so the removal still runs.
        if (chdir(old_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_cwd_;
        fs::remove_all(dir_);
    }
    // The remote name is taken by value because recvuniq gets a writable pointer and may shorten
    // the text in place. A size above 256 would overstate the buffer; the default of 144 decides
    // which long names still fit.
    std::string Local(std::string remote, size_t size = 144, NameFrom from = NameFrom::User) const {
        char buffer[256] = "";
        EXPECT_EQ(recvuniq(buffer, size, remote.data(), from, SessionProfile{}.host_type), 1);
        return buffer;
    }
    static void Touch(const std::string& name) { std::ofstream(name) << "old"; }

    std::string dir_;
    std::string old_cwd_;
};

struct Case {
    const char* remote;
    const char* local;
};

TEST_F(RecvuniqTest, LongNamesStayWholeWithinTheCurrentDirectory) {
    // What counts is where the path leads, not whether it has folders: "pub/dir/x.c" stays below
    // the current directory and is kept whole, while "a/../../b" climbs one level above it and is
    // cut to "b". Where no usable last part is left, as with "..", the result is "aaremote".
    const Case cases[] = {
        {"report.txt", "report.txt"},
        {"archive.tar.gz", "archive.tar.gz"},
        {"VERYLONGNAME", "VERYLONGNAME"},
        {"NOTES.TXT;3", "NOTES.TXT;3"},
        {"a:b", "a:b"},
        {".profile", ".profile"},
        {"pub/dir/x.c", "pub/dir/x.c"},  // as typed at a prompt
        {"with  blanks", "with  blanks"},
        // A name that would leave the current directory keeps its last part.
        {"/etc/passwd", "passwd"},
        {"../up.txt", "up.txt"},
        {"a/../../b", "b"},
        {"..", "aaremote"},
        {"...", "..."},
        {"..hidden", "..hidden"},
        {"", "aaremote"},
    };
    for (const Case& c : cases) EXPECT_EQ(Local(c.remote), c.local) << c.remote;
}

// Names of 150 characters or more are reduced even where long names are
// allowed: a version suffix or a run of dots makes the examples that long
// without changing what they reduce to.
const std::string kSuffix = ";" + std::string(150, 'x');
const std::string kDots(150, '.');

// A name the server gave must name a file of the current directory itself:
// one in a folder below would follow whatever that folder is here (a
// link, or the user's own ~/.ssh).
TEST_F(RecvuniqTest, NamesFromTheServerKeepOnlyTheirLastComponent) {
    // A trailing slash is dropped before the last part is taken, so "dir/" gives "dir". In "a/.."
    // the last part is "..", which cannot name a file, and "aaremote" takes its place.
    const Case cases[] = {
        {".ssh/authorized_keys", "authorized_keys"},
        {".config/autostart/evil.desktop", "evil.desktop"},
        {"sub/inner.txt", "inner.txt"},
        {"pub/dir/x.c", "x.c"},
        {"/etc/passwd", "passwd"},
        {"dir/", "dir"},
        {"a/..", "aaremote"},
        {"./.", "aaremote"},
        {"/", "aaremote"},
        {"plain.txt", "plain.txt"},
        {".profile", ".profile"},
    };
    for (const Case& c : cases) EXPECT_EQ(Local(c.remote, 144, NameFrom::Server), c.local) << c.remote;
    EXPECT_EQ(Local("pub/dir/x.c" + kSuffix, 144, NameFrom::Server), "x.c") << "reduced to eight-plus-three";
}

TEST_F(RecvuniqTest, OtherNamesAreReducedToEightPlusThree) {
    // Without a dot, the first eight characters become the stem and the next three the extension:
    // "VERYLONGNAME" gives "VERYLONG.NAM". A backslash separates folders here just as a slash
    // does.
    const struct {
        std::string remote;
        const char* local;
    } cases[] = {
        {"report.txt" + kSuffix, "report.txt"},
        {"archive.tar.gz" + kSuffix, "archive.tar"},
        {"VERYLONGNAME" + kSuffix, "VERYLONG.NAM"},
        {"NOTES.TXT;3" + kSuffix, "NOTES.TXT"},
        {"a:b" + kDots, "a_b"},
        {".profile" + kDots, "profile"},
        {"pub/dir/x.c" + kSuffix, "x.c"},
        {"dos\\path\\FILE.DAT" + kSuffix, "FILE.DAT"},
        {"mixed\\dir/last.c" + kSuffix, "last.c"},
        {"..." + kDots, "aaremote"},
        {"my file.txt" + kSuffix, "my.txt"},
        {"name ext" + kSuffix, "name.ext"},
        {"README" + kDots, "README"},
        {"a.b.c.d" + kSuffix, "a.b"},
        {std::string(150, 'n'), "nnnnnnnn.nnn"},
    };
    for (const auto& c : cases) EXPECT_EQ(Local(c.remote), c.local) << c.remote.substr(0, 20);

    // A long name that would not fit the buffer with a number is reduced too.
    EXPECT_EQ(Local(std::string(149, 'n'), 200), std::string(149, 'n'));
    EXPECT_EQ(Local(std::string(140, 'n')), "nnnnnnnn.nnn");
    EXPECT_EQ(Local("VERYLONGNAME", 16), "VERYLONG.NAM");
}

TEST_F(RecvuniqTest, SpartacusNamesLoseTheirBlankRunsOnlyWhenReduced) {
    // The 17 characters and 150 blanks make 167, enough for the name to be reduced.
    std::string remote = "  MY   FILE.TXT  " + std::string(150, ' ');
    char local[144];
    recvuniq(local, sizeof local, remote.data(), NameFrom::User, 6029);
    // recvuniq squeezed the caller's text in place. The string object still has its old size, so
    // the comparison goes through c_str() and stops at the new end.
    EXPECT_STREQ(remote.c_str(), "MY FILE.TXT");
    EXPECT_STREQ(local, "MY.TXT");

    char whole[] = "MY   FILE.TXT";
    recvuniq(local, sizeof local, whole, NameFrom::User, 6029);
    EXPECT_STREQ(whole, "MY   FILE.TXT");
    EXPECT_STREQ(local, "MY   FILE.TXT");
}

TEST_F(RecvuniqTest, ReceiveUniqueNumbersTheNameOfAnExistingFile) {
    g_options.recu = true;
    const struct {
        const char* remote;
        std::vector<const char*> existing;
        const char* local;
    } cases[] = {
        {"report.txt", {}, "report.txt"},
        {"report.txt", {"report.txt"}, "report.txt.000"},
        {"report.txt", {"report.txt", "report.txt.000"}, "report.txt.001"},
        {"README", {"README"}, "README.000"},
    };
    // A whole name gets the number appended. The files are removed after each case, since a
    // leftover would change the number the next case expects.
    for (const auto& c : cases) {
        for (const char* e : c.existing) Touch(e);
        EXPECT_EQ(Local(c.remote), c.local) << c.remote;
        for (const char* e : c.existing) fs::remove(e);
    }
    const struct {
        std::string remote;
        std::vector<const char*> existing;
        const char* local;
    } reduced[] = {
        {"report.txt" + kSuffix, {"report.txt"}, "repor000.txt"},
        {"report.txt" + kSuffix, {"report.txt", "repor000.txt"}, "repor001.txt"},
        {"a.txt" + kSuffix, {"a.txt"}, "a000.txt"},
        {"abcde.c" + kSuffix, {"abcde.c"}, "abcde000.c"},
        {"README" + kDots, {"README"}, "README.000"},
    };
    // A reduced name keeps to eight characters before the dot, three of them digits: "report" is
    // cut to "repor000", while "abcde" has room for "abcde000". Without an extension the number
    // becomes the extension.
    for (const auto& c : reduced) {
        for (const char* e : c.existing) Touch(e);
        EXPECT_EQ(Local(c.remote), c.local) << c.local;
        for (const char* e : c.existing) fs::remove(e);
    }

    // A directory of that name is taken as well.
    fs::create_directory("data");
    EXPECT_EQ(Local("data"), "data.000");

    ClearMessageHistory();
    Touch("x.c");
    Local("x.c");
    ASSERT_GE(MessageCount(), 1);
    // x.c exists and receive-unique is on, yet the line ends in plain x.c: it shows the name
    // before a number is added.
    EXPECT_EQ(MessageLine(0), "[recvuniq] x.c -  - x.c");
}

TEST_F(RecvuniqTest, WhenAll99NumbersExistTheLastIsReturned) {
    g_options.recu = true;
    Touch("a.txt");
    char name[32];
    // The numbers run from 000 to 098, which makes 99 files.
    for (unsigned i = 0; i < 99; ++i) {
        std::snprintf(name, sizeof name, "a.txt.%03u", i);
        Touch(name);
    }
    EXPECT_EQ(Local("a.txt"), "a.txt.098");
    // A gap is found again: the lowest free number is used, not one after the highest.
    fs::remove("a.txt.050");
    EXPECT_EQ(Local("a.txt"), "a.txt.050");

    g_options.recu = false;
    EXPECT_EQ(Local("a.txt"), "a.txt");
}

}  // namespace
