/*
 * Runs the commands behind the two panels against in-memory controls, a scratch folder as the
 * current directory and, for the remote side, a scripted FTP server. A remote test queues the
 * user's answers in the recording seam, writes the expected conversation from Join, Relist and the
 * line helpers, and passes both the script and the commands to Run. The script then proves what
 * was sent, the seam what was asked, and the list boxes what the user sees afterwards. Answers are
 * queued before the command that uses them, and a selection is made only once its list is filled.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/recording_seam.h"
#include "platform/gui/codes.h"
#include "fixtures/scripted_ftp_server.h"
#include "listing/dir_list.h"
#include "listing/listing_cache.h"
#include "platform/fs/run_temp_folder.h"
#include "platform/gui/memory/memory_controls.h"
#include "session/transfer_session_test.h"
#include "transfer/file_commands.h"
#include "common/worker_busy.h"

namespace {

using fixtures::Expect;
using fixtures::ExpectPrefix;
using fixtures::Script;
using fixtures::Send;

// Parts are appended in argument order, so a script reads like the conversation. A single step
// goes in its own braces to stand beside the several steps of a Relist.
Script Join(std::initializer_list<Script> parts) {
    Script all;
    for (const Script& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// PWD and a fresh listing, as a relist after a change sends them.
Script Relist(const std::string& dir, const std::string& lines) {
    // PORT is matched by its prefix alone because its argument carries the client's address and a
    // port that differs from run to run. Empty lines stand for an empty directory.
    return {Expect("PWD", "257 \"" + dir + "\""), ExpectPrefix("PORT ", "200 ok"),
            Expect("LIST -rtaFl", "150 here").SendData(lines)};
}

// The name runs up to the CR LF, so blanks at its end stay part of the line: "zxbox   " is listed
// with all three.
std::string FileLine(const std::string& name) { return "-rw-r--r-- 1 u g 5 Jan  1  2024 " + name + "\r\n"; }
// The leading d is what sends the name to the directory list instead of the file list.
std::string DirLine(const std::string& name) { return "drwxr-xr-x 2 u g 512 Jan  1  2024 " + name + "\r\n"; }

// Controls 960, 924 and 927 are the local path box, directory list and file list; 961, 929 and 931
// are the remote ones. Local commands work on the process's current directory, so the fixture
// moves into the scratch folder and back again.
class FileCommandsTest : public transfer_test::TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        // Must follow the base SetUp, which installs its own window seam; from here on reports and
        // questions reach the recording one.
        InstallReports(&seam_);
        InstallQuestions(&seam_);
        for (int id : {960, 961})
            controls_.AddControl(id, gui::ControlKind::ComboBox, id, "", gui::kSorted | gui::kDropDownList,
                                 {});
        for (int id : {924, 929})
            controls_.AddControl(id, gui::ControlKind::ListBox, id, "", gui::kSorted, {});
        // File lists allow several selected rows, as the delete tests need; the directory lists
        // above allow a single one.
        for (int id : {927, 931})
            controls_.AddControl(id, gui::ControlKind::ListBox, id, "", gui::kSorted | gui::kExtendedSel, {});
        panels_.local = Panel{&controls_, 960, 924, 927, 4, "*.*"};
        panels_.remote = Panel{&controls_, 961, 929, 931, 4, ""};
        // Run connects only as far as the greeting and never logs in, so the host type is set by
        // hand.
        session_.profile.host_type = 6010;
        session_.state.host_detected = true;
        // The base SetUp resets g_options, so these come after it. With doupdate a change is
        // followed by a fresh listing, which remote scripts must then contain; with vrfydel each
        // file is asked about before its deletion.
        g_options.doupdate = true;
        g_options.vrfydel = true;
        SetWorkerBusy(false);
        // Given a null buffer, getcwd allocates one of the right size, which has to be freed here
        // once it is copied.
        char* cwd = ::getcwd(nullptr, 0);
        old_cwd_ = cwd;
        std::free(cwd);
        ASSERT_EQ(::chdir(dir_.c_str()), 0);
    }
    // The working directory goes back first, since the base TearDown deletes the scratch folder
    // that is current until then. The listing cache is released while session_ still exists.
    void TearDown() override {
        ::chdir(old_cwd_.c_str());
        InstallReports(nullptr);
        InstallQuestions(nullptr);
        FreeListingCache(session_);
        fs::RemoveRunTempFolder();
        TransferTest::TearDown();
    }
    // Takes the steps by value, so the greeting that Connect waits for can be put in front without
    // touching the caller's script. op runs with the session connected.
    void Run(Script steps, const std::function<void()>& op) {
        steps.insert(steps.begin(), Send("220 ready"));
        fixtures::ScriptedFtpServer server(steps);
        Connect(server.host(), server.port());
        op();
        // Checked before the disconnect: a command that op should have sent but did not leaves its
        // step unplayed and fails here.
        EXPECT_TRUE(server.Completed());
        Disconnect();
    }
    gui::ListBox* List(int id) { return controls_.List(id); }
    // What the user was asked: the prompts and message boxes in order.
    std::vector<std::string> Asked() const {
        // Other lines the seam records are dropped. rfind with position 0 can match only at the
        // start, so it serves as a prefix test.
        std::vector<std::string> asked;
        for (const std::string& line : seam_.Lines())
            if (line.rfind("prompt: ", 0) == 0 || line.rfind("message box: ", 0) == 0) asked.push_back(line);
        return asked;
    }
    // Also used for a path box, whose drop-down entries are kept in the same kind of list.
    std::vector<std::string> Items(int id) { return controls_.State(id).list->Items(); }
    // Adds to the rows already selected and clears none, so a test that reuses a list may have to
    // deselect first. The caret goes to the first index given, so items must not be empty.
    void Select(int id, std::initializer_list<int> items) {
        for (int i : items) List(id)->SetSel(i, true);
        List(id)->SetCaretIndex(*items.begin());
    }

    fixtures::RecordingSeam seam_;
    gui::memory::MemoryControls controls_;
    Panels panels_;
    std::string old_cwd_;
};

// Yes deletes a, No skips b and Cancel ends the run at c. The script therefore has one DELE, and
// one relist after the whole batch instead of one per file.
TEST_F(FileCommandsTest, DeleteAsksForEachFileUntilCancel) {
    for (const char* f : {"a", "b", "c"}) List(931)->AddString(f);
    Select(931, {0, 1, 2});
    for (int b : {gui::kIdYes, gui::kIdNo, gui::kIdCancel}) seam_.AnswerMessageBox(b);
    Run(Join({{Expect("DELE a", "250 gone")}, Relist("/", FileLine("b") + FileLine("c"))}),
        [&] { DeleteCommand(session_, panels_, Side::Remote); });
    EXPECT_EQ(Asked(), (std::vector<std::string>{
                           "message box: Are you sure you want to delete \"a\"? | Verify Deletion",
                           "message box: Are you sure you want to delete \"b\"? | Verify Deletion",
                           "message box: Are you sure you want to delete \"c\"? | Verify Deletion"}));
    EXPECT_EQ(Items(931), (std::vector<std::string>{"b", "c"}));
}

// The 550 ends the first attempt: no RNTO and no relist follow, and the list keeps the old name.
// The second attempt gets 350, sends RNTO and lists the directory again.
TEST_F(FileCommandsTest, RenameSendsRntoOnlyAfterRnfrAsksForMore) {
    List(931)->AddString("old name");
    Select(931, {0});
    seam_.AnswerPrompt("x");
    seam_.AnswerPrompt("new name");
    Run(Join({{Expect("RNFR old name", "550 no such file")},
              {Expect("RNFR old name", "350 go on"), Expect("RNTO new name", "250 renamed")},
              Relist("/", FileLine("new name"))}),
        [&] {
            RenameCommand(session_, panels_, Side::Remote);
            EXPECT_EQ(Items(931), std::vector<std::string>{"old name"});
            Select(931, {0});
            RenameCommand(session_, panels_, Side::Remote);
        });
    EXPECT_EQ(Asked().front(), "prompt: Enter new name for \"old name\":");
    EXPECT_EQ(Items(931), std::vector<std::string>{"new name"});
}

// A server's names in another character set (CHARSET) are shown and typed
// in UTF-8, and still go back to the server as it spells them.
struct CharsetCase {
    // Becomes part of the test's name, where googletest accepts only letters, digits and
    // underscores.
    const char* label;
    // Empty when the profile names no set.
    const char* charset;
    std::string listed;    // the name as the server lists it
    std::string typed;     // the new name, as the user types it (UTF-8)
    std::string shown;     // the listed name in the rename prompt
    std::string sent;      // the new name as RNTO sends it
};

class CharsetTest : public FileCommandsTest, public ::testing::WithParamInterface<CharsetCase> {};

TEST_P(CharsetTest, RenameShowsAndSendsTheNamesInTheirOwnSet) {
    const CharsetCase& c = GetParam();
    std::snprintf(session_.profile.charset, sizeof session_.profile.charset, "%s", c.charset);
    // Without the relist the script can end at RNTO, and the case is about the names alone.
    g_options.doupdate = false;
    List(931)->AddString(c.listed);
    Select(931, {0});
    seam_.AnswerPrompt(c.typed.c_str());
    Run({Expect("RNFR " + c.listed, "350 go on"), Expect("RNTO " + c.sent, "250 renamed")},
        [&] { RenameCommand(session_, panels_, Side::Remote); });
    EXPECT_EQ(Asked(), std::vector<std::string>{"prompt: Enter new name for \"" + c.shown + "\":"});
}

// In the latin1 case the typed bytes c3 af go out as the single byte ef. In the shift_jis case the
// listed 93 fa 96 7b is shown as e6 97 a5 e6 9c ac, and the typed e6 97 a5 is sent as 93 fa.
INSTANTIATE_TEST_SUITE_P(
    Sets, CharsetTest,
    ::testing::Values(
        CharsetCase{"latin1", "ISO-8859-1", "caf\xe9.txt", "na\xc3\xafve.txt", "caf\xc3\xa9.txt", "na\xefve.txt"},
        CharsetCase{"shift_jis", "SHIFT_JIS", "\x93\xfa\x96\x7b.txt", "\xe6\x97\xa5.txt",
                    "\xe6\x97\xa5\xe6\x9c\xac.txt", "\x93\xfa.txt"},
        // What the set cannot spell, or a set the system does not know,
        // goes as it was typed; an unknown set shows the bytes as listed.
        CharsetCase{"typed_outside_the_set", "ISO-8859-1", "a.txt", "\xe6\x97\xa5.txt", "a.txt", "\xe6\x97\xa5.txt"},
        CharsetCase{"unknown_set", "NO-SUCH-SET", "caf\xe9", "b\xc3\xa9", "caf\xe9", "b\xc3\xa9"},
        CharsetCase{"no_set", "", "caf\xc3\xa9", "b\xc3\xa9", "caf\xc3\xa9", "b\xc3\xa9"}),
    [](const ::testing::TestParamInfo<CharsetCase>& info) { return std::string(info.param.label); });

// Each command starts from what the one before it listed: the relist gives the directory to enter,
// and that one the file to delete. CWD, DELE and MKD must carry the single bytes e9 and e0, while
// the questions carry UTF-8.
TEST_F(FileCommandsTest, ListsShowNamesOfAnotherSetInUtf8AndActOnTheServersBytes) {
    std::snprintf(session_.profile.charset, sizeof session_.profile.charset, "ISO-8859-1");
    seam_.AnswerMessageBox(gui::kIdYes);    // Delete of the selected file
    seam_.AnswerPrompt("\xc3\xa9t\xc3\xa9");  // MkDir
    // A hex escape swallows every hex digit after it. The letters j and t and the dot end it here;
    // a name with a to f right after the escape would need a split literal.
    Run(Join({Relist("/", DirLine("d\xe9j\xe0") + FileLine("caf\xe9.txt")),
              {Expect("CWD d\xe9j\xe0", "250 ok")},
              Relist("/d\xe9j\xe0", FileLine("caf\xe9.txt")),
              {Expect("DELE caf\xe9.txt", "250 gone")},
              Relist("/d\xe9j\xe0", ""),
              {Expect("MKD \xe9t\xe9", "257 made")},
              Relist("/d\xe9j\xe0", DirLine("\xe9t\xe9"))}),
        [&] {
            ReListCommand(session_, panels_, Side::Remote);
            // One directory is listed but the list has two rows, the directory being the second.
            // The assertion stops this lambda before a missing row is read.
            ASSERT_EQ(List(929)->GetCount(), 2);
            EXPECT_EQ(List(929)->GetText(1), "d\xe9j\xe0");
            EXPECT_EQ(List(929)->GetShownText(1), "d\xc3\xa9j\xc3\xa0");
            EXPECT_EQ(List(931)->GetShownText(0), "caf\xc3\xa9.txt");
            List(929)->SetCurSel(1);
            ChgDirCommand(session_, panels_, Side::Remote);
            Select(931, {0});
            DeleteCommand(session_, panels_, Side::Remote);
            MkDirCommand(session_, panels_, Side::Remote);
        });
    EXPECT_EQ(Asked(), (std::vector<std::string>{
                           "message box: Are you sure you want to delete \"caf\xc3\xa9.txt\"? | Verify Deletion",
                           "prompt: Enter new remote directory name:"}));
}

// The list's text of "zxbox   " has lost the blanks; the listing's entry
// has them, and the server knows the file only by them.
TEST_F(FileCommandsTest, DeleteAndRenameNameAFileWithTheBlanksItEndsIn) {
    // The relist after the DELE sends the same two files again, so the rename still finds the name
    // with its blanks.
    const std::string listed = FileLine("zxbox   ") + FileLine("other");
    seam_.AnswerMessageBox(gui::kIdYes);
    seam_.AnswerPrompt("zxbox");
    Run(Join({Relist("/", listed), {Expect("DELE zxbox   ", "250 gone")}, Relist("/", listed),
              {Expect("RNFR zxbox   ", "350 go on"), Expect("RNTO zxbox", "250 renamed")},
              Relist("/", FileLine("zxbox") + FileLine("other"))}),
        [&] {
            // The delete lists the folder again before the rename.
            DoDirList(session_, panels_.remote, false);
            for (int round = 0; round < 2; ++round) {
                const std::vector<std::string> items = Items(931);
                // The row is looked up in each round because the relist refills the list. A
                // missing name gives a row equal to the item count, which the assertion below
                // catches before anything is selected.
                const auto row = std::find(items.begin(), items.end(), "zxbox   ") - items.begin();
                ASSERT_LT(row, static_cast<long>(items.size())) << testing::PrintToString(items);
                Select(931, {static_cast<int>(row)});
                if (round == 0)
                    DeleteCommand(session_, panels_, Side::Remote);
                else
                    RenameCommand(session_, panels_, Side::Remote);
            }
        });
}

// The script holds one RMD and one MKD, so the No for "kept" must send nothing. "kept" is in the
// list from the start but gets selected only before the third command.
TEST_F(FileCommandsTest, RemoteDirectoryCommands) {
    g_options.doupdate = false;
    List(929)->AddString("kept");
    seam_.AnswerPrompt("typed");         // RmDir with nothing selected
    seam_.AnswerPrompt("made");          // MkDir
    seam_.AnswerMessageBox(gui::kIdNo);  // RmDir of the selected "kept"
    Run({Expect("RMD typed", "250 removed"), Expect("MKD made", "257 \"made\" created")}, [&] {
        RmDirCommand(session_, panels_, Side::Remote);
        MkDirCommand(session_, panels_, Side::Remote);
        List(929)->SetCurSel(0);
        RmDirCommand(session_, panels_, Side::Remote);
    });
    // The typed name is its own confirmation; the selected one is asked.
    EXPECT_EQ(Asked(), (std::vector<std::string>{
                           "prompt: Enter remote directory name:", "prompt: Enter new remote directory name:",
                           "message box: Are you sure you want to delete \"kept\"? | Verify Deletion"}));
    // One topic for each prompt, in order; the message box adds none.
    EXPECT_EQ(seam_.PromptTopics(), (std::vector<int>{650, 185}));
    EXPECT_EQ(Items(929), std::vector<std::string>{"kept"}) << "no relist with DOUPDATE off";
}

// The last steps are CDUP and PWD with no PORT or LIST after them, so top.txt can come back only
// from the listing kept from the first visit.
TEST_F(FileCommandsTest, ParentComesBackFromTheCache) {
    Run(Join({Relist("/top", DirLine("sub") + FileLine("top.txt")),
              {Expect("CWD sub", "250 ok")},
              Relist("/top/sub", FileLine("inner.txt")),
              {Expect("CDUP", "200 ok"), Expect("PWD", "257 \"/top\"")}}),
        [&] {
            ReListCommand(session_, panels_, Side::Remote);
            List(929)->SetCurSel(List(929)->FindStringExact("sub"));
            ChgDirCommand(session_, panels_, Side::Remote);
            EXPECT_EQ(Items(931), std::vector<std::string>{"inner.txt"});
            List(929)->SetCurSel(List(929)->FindStringExact(".."));
            ChgDirCommand(session_, panels_, Side::Remote);
        });
    EXPECT_EQ(Items(931), std::vector<std::string>{"top.txt"});
    EXPECT_EQ(controls_.GetText(961), "/top");
}

// The local half starts inside child and must end in the scratch folder, with child now listed.
// Nothing remote has been listed before in this test, so here CDUP is followed by a full relist.
TEST_F(FileCommandsTest, ParentDirGoesUpOnEitherSide) {
    ASSERT_EQ(::mkdir("child", 0755), 0);
    ASSERT_EQ(::chdir("child"), 0);
    ParentDirCommand(session_, panels_, Side::Local);
    EXPECT_EQ(controls_.GetText(960), dir_.string());
    EXPECT_EQ(Items(924), (std::vector<std::string>{"..", "child"}));

    Run(Join({{Expect("CDUP", "200 ok")}, Relist("/", FileLine("up.txt"))}),
        [&] { ParentDirCommand(session_, panels_, Side::Remote); });
    EXPECT_EQ(Items(931), std::vector<std::string>{"up.txt"});
    EXPECT_EQ(controls_.GetText(961), "/");
}

// With no directory selected the command prompts. The earlier listing of /top makes that path both
// the initial text and the only name offered; afterwards the path box holds both directories,
// sorted.
TEST_F(FileCommandsTest, TypedRemoteDirectoryOffersTheVisitedOnes) {
    seam_.AnswerPrompt("/elsewhere");
    Run(Join({Relist("/top", FileLine("f")), {Expect("CWD /elsewhere", "250 ok")}, Relist("/elsewhere", "")}),
        [&] {
            ReListCommand(session_, panels_, Side::Remote);
            ChgDirCommand(session_, panels_, Side::Remote);
        });
    EXPECT_EQ(Asked(), std::vector<std::string>{"prompt: Enter remote directory name:"});
    EXPECT_EQ(seam_.PromptTopics(), std::vector<int>{180});
    EXPECT_EQ(seam_.HistoryInitial(), "/top");
    EXPECT_EQ(seam_.HistoryNames(), std::vector<std::string>{"/top"});
    EXPECT_EQ(Items(961), (std::vector<std::string>{"/elsewhere", "/top"}));
}

// The script has a single CWD: the selection change must send nothing, and the close-up that
// follows sends it.
TEST_F(FileCommandsTest, PathBoxActsOnDoubleClickAndCloseUpOnly) {
    List(961)->AddString("/a");
    List(961)->SetCurSel(0);
    Run(Join({{Expect("CWD /a", "250 ok")}, Relist("/a", FileLine("x"))}), [&] {
        PathBoxChosen(session_, panels_, Side::Remote, gui::kSelChange);
        PathBoxChosen(session_, panels_, Side::Remote, gui::kCloseUp);
    });
    EXPECT_EQ(Items(931), std::vector<std::string>{"x"});
}

// The steps build on each other and on the relist after each change. Row 0 is one.txt because the
// list is sorted, and renamed.txt still sorts before two.txt, so rows 0 and 1 are then both files.
TEST_F(FileCommandsTest, LocalCommandsOnATree) {
    g_options.vrfydel = false;
    std::ofstream("one.txt") << "1";
    std::ofstream("two.txt") << "2";
    ::mkdir("gone", 0755);

    panels_.local.mask = "";
    ReListCommand(session_, panels_, Side::Local);
    EXPECT_EQ(Items(927), (std::vector<std::string>{"one.txt", "two.txt"})) << "an empty mask lists all";
    panels_.local.mask = "*.*";

    seam_.AnswerPrompt("made");
    MkDirCommand(session_, panels_, Side::Local);
    EXPECT_TRUE(std::filesystem::is_directory("made"));

    seam_.AnswerPrompt("renamed.txt");
    Select(927, {0});
    RenameCommand(session_, panels_, Side::Local);
    EXPECT_EQ(Items(927), (std::vector<std::string>{"renamed.txt", "two.txt"}));

    Select(927, {0, 1});
    DeleteCommand(session_, panels_, Side::Local);
    EXPECT_TRUE(Items(927).empty());

    seam_.AnswerMessageBox(gui::kIdYes);
    List(924)->SetCurSel(List(924)->FindStringExact("gone"));
    RmDirCommand(session_, panels_, Side::Local);
    EXPECT_FALSE(std::filesystem::exists("gone"));

    List(924)->SetCurSel(List(924)->FindStringExact("made"));
    ChgDirCommand(session_, panels_, Side::Local);
    EXPECT_EQ(controls_.GetText(960), (dir_ / "made").string());

    // The directory does not exist, so the change fails and the path box must still show made.
    seam_.AnswerPrompt("/nonexistent-dir");
    ChgDirCommand(session_, panels_, Side::Local);
    EXPECT_EQ(controls_.GetText(960), (dir_ / "made").string()) << "a failed change shows where we stayed";

    // Only the deletions were unasked; the directory removal always asks.
    EXPECT_EQ(Asked(),
              (std::vector<std::string>{
                  "prompt: Enter new local directory name:", "prompt: Enter new name for \"one.txt\":",
                  "message box: Are you sure you want to delete \"gone\"? | Verify Deletion",
                  "prompt: Enter local directory name:"}));
    // Topics of the make, rename and change prompts, in that order; removing "gone" used a message
    // box and left none.
    EXPECT_EQ(seam_.PromptTopics(), (std::vector<int>{185, 0, 180}));
}

// A rename onto a name already taken leaves both files as they were and
// says nothing; a name taken by a link counts, even one to nothing.
TEST_F(FileCommandsTest, LocalRenameNeverReplacesAnExistingName) {
    const struct {
        const char* what;
        bool link;
    } cases[] = {{"a file", false}, {"a broken link", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream("notes.txt") << "notes";
        if (c.link)
            ASSERT_EQ(::symlink("nowhere", "README"), 0);
        else
            std::ofstream("README") << "read me";
        ReListCommand(session_, panels_, Side::Local);
        // Index -1 addresses every row at once. Clearing them first leaves notes.txt as the only
        // selected file.
        List(927)->SetSel(-1, false);
        Select(927, {List(927)->FindStringExact("notes.txt")});
        seam_.AnswerPrompt("README");
        // The seam keeps its lines from the first round, so the check below compares with this
        // count and not with a fixed number.
        const size_t asked = Asked().size();

        RenameCommand(session_, panels_, Side::Local);

        EXPECT_EQ(transfer_test::ReadText(dir_ / "notes.txt"), "notes");
        // is_symlink looks at the link itself; a test that follows it would report a broken link
        // as missing.
        if (c.link)
            EXPECT_TRUE(std::filesystem::is_symlink("README"));
        else
            EXPECT_EQ(transfer_test::ReadText(dir_ / "README"), "read me");
        EXPECT_EQ(Asked().size(), asked + 1) << "only the name was asked for";
        // Removing README takes away the file or the link itself, so the next round can create its
        // own under the same name.
        std::filesystem::remove("notes.txt");
        std::filesystem::remove("README");
    }
}

TEST_F(FileCommandsTest, DirInfoShowsTheLocalTextAndTheRawListing) {
    g_options.viewer = "/nonexistent/viewer --flag";
    DirInfoCommand(session_, panels_, Side::Local);
    ASSERT_EQ(platform_.ViewedFiles().size(), 1u) << "an unstartable viewer falls back to the built-in one";
    const std::string shown = platform_.ViewedFiles()[0];
    // Only the heading is compared, since the rest depends on what the folder holds.
    EXPECT_EQ(transfer_test::ReadText(shown).rfind(" Directory of " + dir_.string() + "\n\n", 0), 0u);
    // The folder holding the viewed file must give its owner full access and group and others
    // none; the mask leaves out the bits beyond the nine access bits.
    EXPECT_EQ(std::filesystem::status(std::filesystem::path(shown).parent_path()).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    // No server runs in this test. The remote command must return without viewing anything, so the
    // count stays at the one local file.
    session_.state.connected = false;
    DirInfoCommand(session_, panels_, Side::Remote);
    EXPECT_EQ(platform_.ViewedFiles().size(), 1u) << "nothing without a connection";
}

}  // namespace
