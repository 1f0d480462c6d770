/*
 * Checks which program LaunchFile starts for a file name, and with which arguments, by letting it
 * run real shell scripts in a temporary directory. The scripts leave their result in a file named
 * "out", which Recorded waits for, reads and removes, so each launch is judged by its own output.
 * Associations are kept away from the user's own by pointing XDG_CONFIG_HOME into that directory.
 * Dialogs and message boxes are answered by the in-memory platform, so a test queues an answer
 * before the launch that asks for it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>

#include "common/associations.h"
#include "common/program_options.h"
#include "platform/gui/codes.h"
#include "platform/gui/memory/memory_platform.h"
#include "transfer/launch_file.h"
#include "ui/main_window_seam.h"
#include "ui/prompts.h"

namespace {

namespace fs = std::filesystem;

class LaunchFileTest : public testing::Test {
protected:
    void SetUp() override {
        char cwd[PATH_MAX];
        old_cwd_ = getcwd(cwd, sizeof cwd);
        if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) old_xdg_ = xdg;
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tw-launch-XXXXXX";
        dir_ = mkdtemp(pattern);
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        setenv("XDG_CONFIG_HOME", (dir_ / "xdg").c_str(), 1);
        g_options = ProgramOptions{};
        g_prompt_answer[0] = '\0';
        gui::SetPlatform(&platform_);
        InstallReports(&window_seam_);
        InstallQuestions(&window_seam_);
        // A program that writes its arguments, one a line, to the file
        // named by its first one.
        recorder_ = dir_ / "record prog";
        // The arguments go to "out.tmp", which is renamed when complete, so Recorded, which waits
        // for "out" to exist, cannot read half a list. The path comes from $0 and so does not
        // depend on the working directory.
        Script(recorder_,
               "for a in \"$@\"; do echo \"$a\"; done > \"$(dirname \"$0\")/out.tmp\"\n"
               "mv \"$(dirname \"$0\")/out.tmp\" \"$(dirname \"$0\")/out\"\n");
    }
    void TearDown() override {
        // The seam and the platform are members of this fixture, so the global pointers to them
        // are cleared before they are destroyed.
        InstallReports(nullptr);
        InstallQuestions(nullptr);
        gui::SetPlatform(nullptr);
        // The process leaves the temporary directory before it is removed below.
        if (chdir(old_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_cwd_;
        // An empty old value stands for "was not set", so the variable is removed again instead of
        // being left empty.
        old_xdg_.empty() ? unsetenv("XDG_CONFIG_HOME") : setenv("XDG_CONFIG_HOME", old_xdg_.c_str(), 1);
        fs::remove_all(dir_);
    }
    static void Script(const fs::path& path, const std::string& body) {
        // The stream is a temporary that closes at the end of this statement, so the script is
        // fully written before it is made executable and started.
        std::ofstream(path) << "#!/bin/sh\n" << body;
        fs::permissions(path, fs::perms::owner_all);
    }
    // What the recorder was started with; "" when it was not, within a
    // bound that only guards against a hang.
    std::string Recorded() {
        // At most 1000 waits of 10 ms, about 10 seconds, pass before the program counts as not
        // started.
        for (int i = 0; i < 1000 && !fs::exists(dir_ / "out"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir_ / "out");
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        fs::remove(dir_ / "out");
        return text;
    }
    // The recorder, quoted as a user would type it into the dialog.
    std::string Quoted() const { return "'" + recorder_.string() + "'"; }

    gui::memory::MemoryPlatform platform_;
    MainWindowSeam window_seam_;
    fs::path dir_;
    fs::path recorder_;
    std::string old_cwd_, old_xdg_;
};

TEST_F(LaunchFileTest, TheAssociatedProgramGetsTheFileNameAsOneArgument) {
    // "^.doc" is replaced by the whole file name, also inside a word: "--file=^.doc" gives
    // "--file=$HOME.doc". Without the mark the name is added at the end, as for "-x". Spaces, ";"
    // and "$HOME" arrive unchanged in a single argument, so no shell may interpret the name.
    const struct {
        std::string association;
        const char* name;
        std::string recorded;
    } cases[] = {
        {Quoted() + " ^.doc", "letter.doc", "letter.doc\n"},
        {Quoted() + " --open ^.doc", "my letter; rm -rf ~.doc", "--open\nmy letter; rm -rf ~.doc\n"},
        {Quoted() + " --file=^.doc", "$HOME.doc", "--file=$HOME.doc\n"},
        {Quoted() + " -x", "a.doc", "-x\na.doc\n"},
        {Quoted() + " ^.doc", "/tmp/dir.with.dots/fetched.doc", "/tmp/dir.with.dots/fetched.doc\n"},
    };
    for (const auto& c : cases) {
        WriteAssociation("doc", c.association);
        LaunchFile(nullptr, c.name);
        EXPECT_EQ(Recorded(), c.recorded) << c.name;
    }
    EXPECT_TRUE(platform_.OpenedDialogs().empty());
}

TEST_F(LaunchFileTest, AnAssociationMadeInTheDialogIsUsedAtOnce) {
    platform_.ScriptDialog("DLG_ASSOCIATE", [&](gui::memory::MemoryDialog& d) {
        EXPECT_EQ(d.GetText(101), "doc");
        d.SetText(102, Quoted());
        d.Click(gui::kIdOk);
    });
    LaunchFile(nullptr, "letter.doc");
    // The dialog's text had no mark for the file; the stored association has " ^.doc" added.
    EXPECT_EQ(ReadAssociation("doc"), Quoted() + " ^.doc");
    EXPECT_EQ(Recorded(), "letter.doc\n");
}

TEST_F(LaunchFileTest, ADoubleExtensionAsksAndStillRunsNothing) {
    platform_.ScriptDialog("DLG_ASSOCIATE", [&](gui::memory::MemoryDialog& d) {
        EXPECT_EQ(d.GetText(101), "tar.gz");
        d.SetText(102, Quoted());
        d.Click(gui::kIdOk);
    });
    LaunchFile(nullptr, "archive.tar.gz");
    EXPECT_EQ(platform_.OpenedDialogs().size(), 1u);
    // The dialog shows "tar.gz", but the association is stored under "tar", the part after the
    // first dot.
    EXPECT_EQ(ReadAssociation("tar"), Quoted() + " ^.tar");
    // The same association does work for a name it fits; a launch of the
    // archive before it would have been recorded first.
    LaunchFile(nullptr, "x.tar");
    EXPECT_EQ(Recorded(), "x.tar\n");

    // Names with nothing after a dot, or with no dot, open no dialog: the count of 2 below is made
    // up of the archive and the cancelled file.
    LaunchFile(nullptr, "noextension");
    LaunchFile(nullptr, "trailing.");
    platform_.ScriptDialog("DLG_ASSOCIATE", [](gui::memory::MemoryDialog& d) { d.Click(gui::kIdCancel); });
    LaunchFile(nullptr, "cancelled.xyz");
    EXPECT_EQ(platform_.OpenedDialogs().size(), 2u);
    EXPECT_EQ(ReadAssociation("xyz"), "");
}

TEST_F(LaunchFileTest, ProgramsRunThemselvesAndFetchedOnesOnlyWhenConfirmed) {
    Script(dir_ / "setup.EXE", "echo ran > \"$(dirname \"$0\")/out\"\n");
    LaunchFile(nullptr, "setup.EXE");
    EXPECT_EQ(Recorded(), "ran\n");

    platform_.AnswerMessageBox(gui::kIdNo);
    // The third argument marks the file as fetched, which brings up the question; the launch above
    // without it asked nothing.
    LaunchFile(nullptr, (dir_ / "setup.EXE").c_str(), true);
    ASSERT_EQ(platform_.MessageBoxes().size(), 1u);
    EXPECT_NE(platform_.MessageBoxes()[0].text.find("setup.EXE"), std::string::npos);
    // The low four bits hold the kind of buttons, so an icon flag in the higher bits does not
    // disturb the comparison.
    EXPECT_EQ(platform_.MessageBoxes()[0].flags & 0xf, gui::kMbYesNo);

    platform_.AnswerMessageBox(gui::kIdYes);
    LaunchFile(nullptr, (dir_ / "setup.EXE").c_str(), true);
    EXPECT_EQ(Recorded(), "ran\n");

    // A fetched file that is opened with its program needs no question.
    WriteAssociation("doc", Quoted() + " ^.doc");
    LaunchFile(nullptr, (dir_ / "fetched.doc").c_str(), true);
    EXPECT_EQ(Recorded(), (dir_ / "fetched.doc").string() + "\n");
    // The two boxes are those answered No and Yes; opening the document added none.
    EXPECT_EQ(platform_.MessageBoxes().size(), 2u);
}

}  // namespace
