/*
 * Drives the main window's local and remote panels through OnMainCommand and checks what the
 * lists, path boxes and prompts hold afterwards. The local tests work on real folders and files,
 * the connecting ones on a scripted FTP server whose port WriteProfile puts into the settings
 * file. The fixture installs a recorder in place of the window's own reports and questions, so
 * that a prompt becomes a line to compare; the last test puts the real window in for its own run.
 * A connecting test needs a fixed order: script, server, profile, then the command.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/stored_password.h"
#include "fixtures/recording_seam.h"
#include "fixtures/scripted_ftp_server.h"
#include "listing/listing_cache.h"
#include "main_window_fixture.h"
#include "platform/gui/codes.h"
#include "ui/control_table.h"
#include "ui/file_masks.h"
#include "ui/main_commands.h"
#include "ui/main_window_seam.h"
#include "ui/prompts.h"

namespace {

using fixtures::Expect;
using fixtures::ExpectPrefix;
using fixtures::Script;
using fixtures::Send;

class PanelWiringTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        InstallReports(&answers_);
        InstallQuestions(&answers_);
    }
    void TearDown() override {
        // The recorder is a member and dies with the fixture, so the installed pointers are
        // cleared before that.
        InstallReports(nullptr);
        InstallQuestions(nullptr);
        FreeListingCache(session_);
        SetLocalMask("");
        MainWindowTest::TearDown();
    }
    // Active data connections, as the scripts expect them.
    void WriteProfile(int port) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the host dialog reads the file.
        std::ofstream(g_options.ini_path)
            << "[t]\nHOST=127.0.0.1\nUID=joe\nPWD=" << EncodeStoredPassword("joe", "pw") << "\nPORT=" << port
            << "\nDIR=/start\nPASVMODE=0\n";
        // The live profile as start-up loads it, so that the dialog opens on
        // the file rather than on what an earlier OK took.
        session_.profile = SessionProfile{};
        // Must match the [t] section written above.
        std::snprintf(session_.profile.name, sizeof session_.profile.name, "t");
        // Queued in advance: the dialog opens only later, inside the connect command, and is then
        // accepted unchanged.
        platform_.ScriptDialog("DLG_HOST", [](gui::memory::MemoryDialog& d) { d.Click(gui::kIdOk); });
    }
    // "pw" is the plain form of what WriteProfile stores encoded, so the login matches the script
    // only if the stored form is decoded properly.
    static Script Login() {
        return {Send("220 hi"), Expect("USER joe", "331 password"), Expect("PASS pw", "230 in")};
    }
    std::vector<std::string> Items(int id) {
        std::vector<std::string> items;
        gui::ListBox* list = win().List(id);
        for (int i = 0; i < list->GetCount(); ++i) items.push_back(list->GetText(i));
        return items;
    }

    fixtures::RecordingSeam answers_;
};

TEST_F(PanelWiringTest, LocalPanelFromCreationMaskAndDoubleClick) {
    EXPECT_EQ(win().GetText(kIdLocalPath), dir_) << "filled when the window was made";
    // The relative names land in dir_, which is the current directory at this point.
    ASSERT_EQ(mkdir("sub", 0755), 0);
    std::ofstream("a.txt") << "a";
    std::ofstream("b.log") << "b";

    win().SetText(kIdLocalMask, "*.TXT");
    win().ControlSend(kIdLocalMask, {gui::ControlEventKind::Char, gui::kKeyEnter});
    // The queue is run before looking at the lists, as work set off by Enter may be posted rather
    // than done at once.
    platform_.DispatchPosted();
    // The upper-case mask matches a.txt regardless of case and drops b.log; it does not filter the
    // folders, so "sub" stays.
    EXPECT_EQ(Items(kIdLocalFiles), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(Items(kIdLocalDirs), (std::vector<std::string>{"..", "sub"}));

    // The command carries no row, so the handler must find it in the list. Row 1 is "sub", after
    // "..", and is made both selected and caret row.
    win().List(kIdLocalDirs)->SetSel(1, true);
    win().List(kIdLocalDirs)->SetCaretIndex(1);
    OnMainCommand(kIdLocalDirs, gui::kDoubleClick);
    EXPECT_EQ(win().GetText(kIdLocalPath), dir_ + "/sub");
    EXPECT_EQ(Items(kIdLocalPath), (std::vector<std::string>{dir_, dir_ + "/sub"}));

    // The path box takes the user back.
    win().List(kIdLocalPath)->SetCurSel(0);
    OnMainCommand(kIdLocalPath, gui::kCloseUp);
    EXPECT_EQ(win().GetText(kIdLocalPath), dir_);
    // The mask typed earlier still holds after two changes of directory: b.log stays out.
    EXPECT_EQ(Items(kIdLocalFiles), std::vector<std::string>{"a.txt"});
}

TEST_F(PanelWiringTest, ConnectButtonListsTheRemoteSideAndClosingForgetsIt) {
    Script steps = Login();
    // PORT is matched by its prefix because its argument holds a port chosen at run time. QUIT
    // belongs to the second click.
    for (const fixtures::Step& s :
         Script{Expect("CWD /start", "250 ok"), Expect("PWD", "257 \"/start\""),
                Expect("SYST", "215 UNIX Type: L8"), Expect("HELP", "214 MKD RMD"),
                ExpectPrefix("PORT ", "200 ok"),
                Expect("LIST -rtaFl", "150 here").SendData("-rw-r--r-- 1 u g 5 Jan  1  2024 f\r\n"),
                Expect("QUIT", "221 bye")})
        steps.push_back(s);
    fixtures::ScriptedFtpServer server(steps);
    // The port is known only once the server exists.
    WriteProfile(server.port());

    OnMainCommand(kIdConnect, gui::kClicked);
    EXPECT_EQ(Items(kIdRemoteFiles), std::vector<std::string>{"f"});
    EXPECT_EQ(Items(kIdRemoteDirs), std::vector<std::string>{".."});
    EXPECT_EQ(win().GetText(kIdRemotePath), "/start");
    EXPECT_TRUE(win().IsEnabled(944));

    // The same button on a connected session disconnects, which sends the scripted QUIT.
    OnMainCommand(kIdConnect, gui::kClicked);
    EXPECT_TRUE(server.Completed());
    EXPECT_TRUE(Items(kIdRemoteFiles).empty());
    EXPECT_TRUE(Items(kIdRemoteDirs).empty());
    EXPECT_TRUE(Items(kIdRemotePath).empty());
    EXPECT_EQ(win().GetText(kIdRemotePath), "") << "the closed session's directory no longer shown";
    EXPECT_TRUE(ListingCacheDirectories(session_).empty());
}

TEST_F(PanelWiringTest, MenuConnectLeavesTheRemoteSideUnlisted) {
    Script steps = Login();
    steps.push_back(Expect("CWD /start", "250 ok"));
    fixtures::ScriptedFtpServer server(steps);
    WriteProfile(server.port());
    // Unlike the button, the script ends at CWD: no PWD, SYST or LIST follows, and the session
    // stays connected.
    OnMainCommand(1320, gui::kClicked);
    EXPECT_TRUE(server.Completed());
    EXPECT_TRUE(session_.state.connected);
    EXPECT_TRUE(Items(kIdRemoteFiles).empty());
}

// The local directory names the running transfer's files: ChgDir there
// waits too.
TEST_F(PanelWiringTest, RemoteCommandsAndLocalChgDirWaitForARunningTransferOtherLocalOnesDoNot) {
    // Set by hand, with no server behind it: what is tested is that the commands stop before they
    // prompt or send.
    session_.state.connected = true;
    SetWorkerBusy(true);
    for (int id : {933, 934, 936, 938, 944, 946, 948}) OnMainCommand(id, gui::kClicked);
    EXPECT_TRUE(answers_.Lines().empty());
    OnMainCommand(935, gui::kClicked);
    EXPECT_EQ(answers_.Lines(), std::vector<std::string>{"prompt: Enter new local directory name:"});
}

TEST_F(PanelWiringTest, PromptsAndConfirmationsAreTheWindowsOwn) {
    MainWindowSeam window;
    InstallReports(&window);
    InstallQuestions(&window);
    ASSERT_EQ(mkdir("gone", 0755), 0);
    int topic = -1;
    platform_.ScriptDialog("DLG_INPUT", [&](gui::memory::MemoryDialog& d) {
        // Read while the dialog is open, since a prompt sets the topic back to 0 when it ends.
        topic = g_prompt_help_topic;
        d.Type(3020, "made");
        d.Click(gui::kIdOk);
    });
    OnMainCommand(kIdLocalMkDir, gui::kClicked);
    EXPECT_EQ(topic, 185);
    EXPECT_TRUE(std::filesystem::is_directory("made"));

    gui::ListBox* dirs = win().List(kIdLocalDirs);
    // Looked up by name, as the folder just made may have shifted the rows.
    dirs->SetSel(dirs->FindStringExact("gone"), true);
    dirs->SetCaretIndex(dirs->FindStringExact("gone"));
    // Queued first, because the command does not return until its question is answered.
    platform_.AnswerMessageBox(gui::kIdYes);
    OnMainCommand(kIdLocalRmDir, gui::kClicked);
    EXPECT_FALSE(std::filesystem::exists("gone"));
    ASSERT_EQ(platform_.MessageBoxes().size(), 1u);
    EXPECT_EQ(platform_.MessageBoxes()[0].text, "Are you sure you want to delete \"gone\"?");
    EXPECT_EQ(platform_.MessageBoxes()[0].title, "Verify Deletion");
    EXPECT_EQ(platform_.MessageBoxes()[0].flags, gui::kMbYesNoCancel);
    // The recorder goes back in before the local window object goes out of scope.
    InstallReports(&answers_);
    InstallQuestions(&answers_);
}

}  // namespace
