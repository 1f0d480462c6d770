/*
 * Runs the built listing program as a separate process and compares its output, error text and
 * exit status with what is expected. WriteSample puts listing texts into a temporary folder, and
 * RunTool starts the program through the shell, with its output sent to files in that folder, and
 * reads them back. The folder belongs to the global g_samples, which removes it when the test
 * program ends.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kTool = TW_BINARY_DIR "/tarnwick-listing";

struct ToolRun {
    // Stays -1 when the command didn't end by a normal exit, a value no exit status can have.
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file of a test program goes into a folder of its own: the cases
// run side by side as programs of their own, and a sample's name is the
// same in each of them.
struct Samples {
    std::string dir;
    std::vector<std::string> paths;
    Samples() {
        std::string pattern = testing::TempDir() + "listing-tool-XXXXXX";
        // mkdtemp fills in the pattern itself. If it fails, dir stays empty, so samples get paths
        // relative to the current directory and the destructor skips the rmdir.
        if (::mkdtemp(pattern.data())) dir = pattern + "/";
    }
    ~Samples() {
        // The files go first because rmdir removes only an empty folder.
        for (const std::string& p : paths) std::remove(p.c_str());
        if (!dir.empty()) ::rmdir(dir.c_str());
    }
};
Samples g_samples;

std::string WriteSample(const std::string& name, const std::string& text) {
    std::string path = g_samples.dir + name;
    std::ofstream(path, std::ios::binary) << text;
    g_samples.paths.push_back(path);
    return path;
}

// The arguments go to the shell as they are, so callers quote what the shell would interpret, as
// in --cwd 'DKA0:[ME]'. It must be called from a running test, whose name it uses for the output
// files.
ToolRun RunTool(const std::string& arguments) {
    const std::string base = g_samples.dir + testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string out = base + ".out";
    const std::string err = base + ".err";
    int raw = std::system((kTool + " " + arguments + " >" + out + " 2>" + err).c_str());
    ToolRun run;
    // system() returns a wait status rather than the exit code, so the code has to be extracted
    // before it can be compared with 1 or 2.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    std::remove(out.c_str());
    std::remove(err.c_str());
    return run;
}

}  // namespace

TEST(ListingTool, PrintsBothListsInListOrder) {
    const std::string sample =
        WriteSample("unix.lst",
                    "total 3\n"
                    "drwxr-xr-x   2 user     group        4096 Mar  3  1995 src/\n"
                    "-rw-r--r--   1 user     group         512 Mar  3  1995 notes.txt\n"
                    "drwxr-xr-x   2 user     group        4096 Mar  3  1995 Bin/\n"
                    "lrwxrwxrwx   1 user     group           9 Mar  3 12:30 latest -> notes.txt\n");
    ToolRun run = RunTool("--type 6010 --longdir " + sample);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "D\t..\nD\tBin\nD\tlatest\nD\tsrc\nF\tnotes.txt   \t| Mar 3 1995 512\n");

    run = RunTool(sample);
    EXPECT_EQ(run.out, "D\t..\nD\tBin\nD\tlatest\nD\tsrc\nF\tnotes.txt\n")
        << "type 6000, no LONGDIR, VLINK 1";

    // With VLINK 0 the link moves from the directories to the files, where it follows notes.txt as
    // in the listing instead of being sorted ahead of it.
    run = RunTool("--vlink 0 --type 6010 " + sample);
    EXPECT_EQ(run.out, "D\t..\nD\tBin\nD\tsrc\nF\tnotes.txt\nF\tlatest\n");
}

TEST(ListingTool, FilesAreReadInTurnIntoTheSameLists) {
    const std::string first = WriteSample("rsx1.lst", "001002.DIR;1 1.\nA.TXT;1 1.\n");
    const std::string second = WriteSample("rsx2.lst", "001001.DIR;1 1.\nB.TXT;1 1.\n");
    EXPECT_EQ(RunTool("--type 6019 " + first + " " + second).out, "D\t[001,001]\nD\t[001,002]\nF\tB.TXT;1\n");

    const std::string vos = WriteSample("vos.lst", "Dirs: 1\nm        0  95-03-03 12:30:00 subdir\n");
    const std::string vos_rest = WriteSample("vos2.lst", "m        0  95-03-03 12:30:00 other\n");
    EXPECT_EQ(RunTool("--type 6031 " + vos + " " + vos_rest).out, "D\t..\n")
        << "each file starts in no section";

    const std::string knet = WriteSample("knet.lst", "USER1.SRC  PO  3390\n");
    // The user's name in lower case still matches the prefix "USER1.", which is dropped, so
    // USER1.SRC is shown as SRC.
    EXPECT_EQ(RunTool("--type 6024 --uid user1 " + knet).out, "D\t..\nD\tSRC\n");
    const std::string vms = WriteSample("vms.lst", "DKA0:[ME]A.TXT;1 1\n");
    EXPECT_EQ(RunTool("--type 6011 --cwd 'DKA0:[ME]' " + vms).out, "D\t..\nF\tA.TXT;1\n");
}

TEST(ListingTool, UnreadableFileIsReportedWithStatus1) {
    const std::string sample =
        WriteSample("one.lst", "-rw-r--r--   1 user     group         512 Mar  3  1995 a\n");
    const std::string missing = g_samples.dir + "missing.lst";
    ToolRun run = RunTool(missing + " " + sample);
    // A file that can't be opened doesn't stop the run: the next one is still listed, but the
    // status stays 1.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "couldn't open " + missing + " for read.\n");
    EXPECT_EQ(run.out, "D\t..\nF\ta\n");

    run = RunTool("--type");
    // An option without its value is a usage error and gets status 2, distinct from the 1 of an
    // unreadable file.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage:"), std::string::npos);
}
