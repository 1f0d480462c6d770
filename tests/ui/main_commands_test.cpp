/*
 * Sends command numbers to the main window's handler and checks what becomes of the session, the
 * controls, the message history and the files on disk. The window lives on an in-memory platform
 * and the FTP peers are scripted loopback servers, so a test reads results straight from session_,
 * win(), platform_ and the server object. Scripted dialogs, busy flags and server scripts have to
 * be in place before the command is sent, because OnMainCommand does its work before it returns.
 * What it posts instead runs only at DispatchPosted. Where a wait has to be interrupted, a second
 * thread takes one of the two sides.
 */
#include <algorithm>
#include <atomic>
#include <sys/stat.h>
#include <fstream>
#include <thread>

#include "fixtures/scripted_ftp_server.h"
#include "fixtures/server_process.h"
#include "listing/listing_cache.h"
#include "main_window_fixture.h"
#include "platform/fs/known_folders.h"
#include "platform/gui/codes.h"
#include "session/control_connection.h"
#include "session/session.h"
#include "session/session_temp_files.h"
#include "ui/control_table.h"
#include "ui/file_masks.h"
#include "ui/ftp_menu.h"
#include "ui/main_commands.h"
#include "ui/main_window_seam.h"
#include "ui/update_buttons.h"

namespace {

using fixtures::Send;

// The helpers give two ways to a connection. WriteProfile prepares the route through the dialog,
// which a connect command then takes; OpenControl skips the command and sets the session state by
// hand, for tests that start out connected.
class MainCommandsTest : public MainWindowTest {
protected:
    // A profile section named "t" for the Session Profile dialog to load;
    // the dialog is then answered with OK.
    void WriteProfile(int port, int retries, const std::string& extra = "") {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a command can read it. Opening it truncates what an earlier call
        // wrote. The extra lines come last and so still belong to section "t".
        std::ofstream(g_options.ini_path)
            << "[t]\nHOST=127.0.0.1\nUID=joe\nPORT=" << port << "\nRETRIES=" << retries << "\n"
            << extra;
        // The live profile as start-up loads it, so that the dialog opens on
        // the file rather than on what an earlier OK took.
        session_.profile = SessionProfile{};
        // The name has to match the section header written above, since it is what ties the live
        // profile to that section.
        std::snprintf(session_.profile.name, sizeof session_.profile.name, "t");
        platform_.ScriptDialog("DLG_HOST", [](gui::memory::MemoryDialog& d) { d.Click(gui::kIdOk); });
    }

    // A control connection to a server that greets and then waits.
    int OpenControl(fixtures::ScriptedFtpServer& server) {
        // ConnectHost hands back the socket, and the two state fields below are filled in here.
        // The greeting stays unread: a test that goes on to exchange commands has to call
        // ReadReply first, or it would take the 220 for the answer to its first command.
        int sock = ConnectHost(session_, server.host(), server.port(), "tcp");
        // An ASSERT would not compile here, because it returns without a value and this function
        // returns int.
        EXPECT_NE(sock, -1);
        session_.state.ctrl_skt = sock;
        session_.state.connected = true;
        return sock;
    }

    // One entry in each of the three lists is enough for RemoteSideEmpty to tell a cleared list
    // from an untouched one.
    void FillRemoteLists() {
        win().List(kIdRemoteDirs)->AddString("sub");
        win().List(kIdRemoteFiles)->AddString("a.txt");
        win().List(kIdRemotePath)->AddString("/home");
    }

    bool RemoteSideEmpty() {
        return win().List(kIdRemoteDirs)->GetCount() == 0 && win().List(kIdRemoteFiles)->GetCount() == 0 &&
               win().List(kIdRemotePath)->GetCount() == 0;
    }
};

// The read blocks on a server that stalls, so it has to run on its own thread while this one plays
// the user who presses Cancel.
TEST_F(MainCommandsTest, CancelEndsAWaitingCallOnAnotherThread) {
    fixtures::ScriptedFtpServer server({Send("").StallUntilClose()});
    int sock = ConnectHost(session_, server.host(), server.port(), "tcp");
    ASSERT_NE(sock, -1);

    // Both threads use done while they run, so it is atomic. code can be a plain int because it is
    // read only after the join.
    std::atomic<bool> done{false};
    int code = 0;
    std::thread reader([&] {
        code = ReadReplyLine(session_, sock);
        done = true;
    });
    // The cancel may come before the read starts waiting; repeat it until
    // it has met the wait.
    while (!done) {
        OnMainCommand(kIdCancelButton, gui::kClicked);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reader.join();
    // The script holds no 421 reply; the code comes from the cancelled read itself.
    EXPECT_EQ(code, 421);
    EXPECT_TRUE(session_.state.aborted);
    // This socket was never stored in session_.state.ctrl_skt, so the test closes it itself.
    CloseSocket(session_, sock);
}

TEST_F(MainCommandsTest, QuitWhileBusyAbortsAndClosesTheWindow) {
    fixtures::ScriptedFtpServer server({Send("220 hi").StallUntilClose()});
    OpenControl(server);
    // The worker flag and state.busy are separate, and this test raises both. The close test below
    // raises only state.busy and finds no "Aborting thread." line, where this one expects exactly
    // one.
    SetWorkerBusy(true);
    win().SetCaption("Tarnwick 127.0.0.1");
    session_.state.busy = 1;

    // 9042 is the id behind Quit in the FTP menu; FtpMenuHoldsEveryItemInOrder lists it along with
    // 1320 for Link-UP and 1321 for LATER.
    OnMainCommand(9042, gui::kClicked);

    EXPECT_TRUE(session_.state.aborted);
    EXPECT_EQ(session_.state.ctrl_skt, -1);
    EXPECT_FALSE(session_.state.connected);
    EXPECT_FALSE(WorkerBusy());
    EXPECT_EQ(HistoryLinesWith("Aborting thread."), 1);
    EXPECT_TRUE(win().Destroyed());
}

TEST_F(MainCommandsTest, CloseWhileBusyAbortsAndEmptiesTheRemoteSide) {
    fixtures::ScriptedFtpServer server({Send("220 hi").StallUntilClose()});
    OpenControl(server);
    FillRemoteLists();
    session_.state.can_mkd = true;
    // The button gets its connected label by hand, so that the change back to kConnectLabel can be
    // seen.
    win().SetText(kIdConnect, kCloseLabel);
    session_.state.busy = 1;

    OnMainCommand(1321, gui::kClicked);

    EXPECT_EQ(session_.state.ctrl_skt, -1);
    EXPECT_FALSE(win().Destroyed());
    EXPECT_EQ(win().Caption(), "Tarnwick");
    EXPECT_EQ(win().GetText(kIdConnect), kConnectLabel);
    EXPECT_EQ(win().List(kIdRemoteDirs)->GetCount(), 0);
    EXPECT_EQ(win().List(kIdRemoteFiles)->GetCount(), 0);
    // Unlike the orderly close, the abort leaves the capabilities and the
    // listing cache with its path-box history alone.
    EXPECT_TRUE(session_.state.can_mkd);
    EXPECT_EQ(win().List(kIdRemotePath)->GetCount(), 1);
    EXPECT_EQ(HistoryLinesWith("Aborting thread."), 0);
}

TEST_F(MainCommandsTest, ConnectDoesNothingWhileTheWorkerRuns) {
    fixtures::ScriptedFtpServer server({Send("220 hi").StallUntilClose()});
    OpenControl(server);
    SetWorkerBusy(true);
    // With a connection open, 9000 would normally close it, as
    // ConnectWhileConnectedClosesTheSession shows. The socket must survive both commands while the
    // worker flag is up.
    for (int command : {9000, 1320}) {
        OnMainCommand(command, gui::kClicked);
        EXPECT_NE(session_.state.ctrl_skt, -1) << command;
    }
    // The second round runs without a connection, where the same commands would otherwise bring up
    // the profile dialog. The empty dialog list at the end covers both rounds.
    session_.state.ctrl_skt = CloseSocket(session_, session_.state.ctrl_skt);
    for (int command : {9000, 1320}) OnMainCommand(command, gui::kClicked);
    EXPECT_TRUE(platform_.OpenedDialogs().empty());
}

TEST_F(MainCommandsTest, FtpMenuCommandsAndPathBoxesWaitForARunningTransfer) {
    fixtures::ScriptedFtpServer server({Send("220 hi").StallUntilClose()});
    OpenControl(server);
    ReadReply(session_, session_.state.ctrl_skt);
    SetWorkerBusy(true);
    for (int command : {kCmdMenuCwd, kCmdMenuPwd, kCmdMenuHelp, kCmdMenuSyst, kCmdMenuSite, kCmdMenuQuote,
                        kCmdMenuList, kCmdMenuNlst, kCmdMenuRetr, kCmdMenuStor, kCmdRemoteMaskEnter})
        OnMainCommand(command, gui::kClicked);
    // The path box needs a selected entry, so that its command has something to act on and the
    // silence at the server means it was held back.
    win().List(kIdRemotePath)->AddString("/elsewhere");
    win().List(kIdRemotePath)->SetCurSel(0);
    OnMainCommand(kIdRemotePath, 2);
    SetWorkerBusy(false);
    // Dialogs and server commands are both checked, so that neither a prompt nor a command that
    // was sent goes unnoticed.
    EXPECT_TRUE(platform_.OpenedDialogs().empty());
    EXPECT_TRUE(server.commands().empty());
    session_.state.ctrl_skt = CloseSocket(session_, session_.state.ctrl_skt);
}

TEST_F(MainCommandsTest, ConnectWhileConnectedClosesTheSession) {
    fixtures::ScriptedFtpServer server({Send("220 hi"), fixtures::Expect("QUIT", "221 Bye")});
    OpenControl(server);
    // Takes the 220 off the connection, so that the next reply read is the 221 that answers QUIT.
    ReadReply(session_, session_.state.ctrl_skt);
    // Both flags start out opposite to their reset values: can_dele has to fall back to false and
    // cdup_ok has to return to true.
    session_.state.can_dele = true;
    session_.state.cdup_ok = false;

    OnMainCommand(9000, gui::kClicked);

    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(session_.state.ctrl_skt, -1);
    EXPECT_FALSE(session_.state.connected);
    EXPECT_FALSE(session_.state.can_dele);
    EXPECT_TRUE(session_.state.cdup_ok);
    EXPECT_TRUE(platform_.OpenedDialogs().empty());
}

// The reset does not depend on an open connection. Unlike the abort in
// CloseWhileBusyAbortsAndEmptiesTheRemoteSide, which keeps the path box entry, this close empties
// all three lists.
TEST_F(MainCommandsTest, CloseWhileNotConnectedStillResetsTheRemoteSide) {
    FillRemoteLists();
    OnMainCommand(1321, gui::kClicked);
    EXPECT_TRUE(RemoteSideEmpty());
    EXPECT_EQ(win().Caption(), "Tarnwick");
    EXPECT_EQ(win().GetText(kIdConnect), kConnectLabel);
}

// A connection the server has ended, idle or in the middle of a command:
// the first reply that finds it gone ends the session as LATER does, and
// the message area says so; nothing after it is sent.
TEST_F(MainCommandsTest, ALostConnectionEndsTheSession) {
    struct Case {
        const char* name;
        fixtures::Script script;
        // True when the server has to be finished before the command is sent, so that the command
        // meets a connection already closed. False when the server waits for PWD and drops the
        // connection instead of answering.
        bool closed_before;  // the command
    };
    const Case cases[] = {
        {"the server's idle time-out: 421, then the close",
         {Send("220 hi"), Send("421 Control connection timed out.").CloseAfter(35)},
         true},
        {"closed without a word", {Send("220 hi"), fixtures::Expect("PWD").Drop()}, false},
    };
    MainWindowSeam seam;
    InstallReports(&seam);
    InstallQuestions(&seam);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::ScriptedFtpServer server(c.script);
        OpenControl(server);
        // ReadReply returns the first digit of the reply code here, so the greeting 220 gives 2.
        // Reading it also leaves the case's own event as the next thing on the connection.
        ASSERT_EQ(ReadReply(session_, session_.state.ctrl_skt), 2);
        // OpenControl does not fill in the profile, and the message expected below names the host.
        std::snprintf(session_.profile.host, sizeof session_.profile.host, "%s", server.host());
        session_.state.host_detected = true;
        session_.state.can_mkd = true;
        // Without this wait the re-list could go out before the server has closed, and the case
        // would depend on timing.
        if (c.closed_before) { ASSERT_TRUE(server.WaitUntilDone()); }
        FillRemoteLists();
        win().SetCaption("Tarnwick 127.0.0.1");
        win().SetText(kIdConnect, kCloseLabel);
        // Empties the history, so that the counts and the last line below belong to this case
        // alone and not to the one before.
        ClearMessageHistory();

        OnMainCommand(kIdRemoteReList, gui::kClicked);
        // Runs whatever the re-list posted, so that the checks see the final state.
        platform_.DispatchPosted();

        EXPECT_EQ(session_.state.ctrl_skt, -1);
        EXPECT_FALSE(session_.state.connected);
        EXPECT_EQ(win().Caption(), "Tarnwick");
        EXPECT_EQ(win().GetText(kIdConnect), kConnectLabel);
        EXPECT_TRUE(RemoteSideEmpty());
        EXPECT_FALSE(session_.state.can_mkd);
        EXPECT_FALSE(win().IsEnabled(kIdRemoteReList));
        // The next line indexes with MessageCount() - 1, which would be -1 for an empty history.
        ASSERT_GT(MessageCount(), 0);
        EXPECT_EQ(MessageLine(MessageCount() - 1), "Connection to 127.0.0.1 lost");
        for (const char* command : {"TYPE", "PASV", "PORT", "LIST"})
            EXPECT_EQ(HistoryLinesWith(command), 0) << command;
        EXPECT_TRUE(server.Completed());
    }
    InstallReports(nullptr);
    InstallQuestions(nullptr);
}

struct RetryCase {
    int retries;
    int attempts;
};

class RetryTest : public MainCommandsTest, public testing::WithParamInterface<RetryCase> {};

// Nothing listens on the free port, so every attempt fails and the loop runs to its limit.
// RETRIES=0 gives one "connecting" line, RETRIES=3 gives four: the first attempt and three more.
TEST_P(RetryTest, MakesOneAttemptMoreThanTheRetryCount) {
    WriteProfile(fixtures::FreeLoopbackPort(), GetParam().retries);
    OnMainCommand(9000, gui::kClicked);
    EXPECT_EQ(HistoryLinesWith("connecting to 127.0.0.1"), GetParam().attempts);
    EXPECT_EQ(session_.state.ctrl_skt, -1);
    EXPECT_EQ(win().GetText(kIdConnect), kConnectLabel);
    // A connect that fails still finishes by posting command 8100, the refresh of the type marks.
    // Its code 0 carries no type letter.
    EXPECT_EQ(platform_.PostedCommands().back(), std::make_pair(8100, 0));
}

INSTANTIATE_TEST_SUITE_P(Counts, RetryTest, testing::Values(RetryCase{0, 1}, RetryCase{3, 4}),
                         [](const testing::TestParamInfo<RetryCase>& info) {
                             // Gives the test names Retries0 and Retries3; the names within a
                             // suite must differ.
                             return "Retries" + std::to_string(info.param.retries);
                         });

// RETRIES=3 would allow four attempts. A single "connecting" line shows that the cancel ended the
// first one and that the other three were never started.
TEST_F(MainCommandsTest, CancelStopsTheRetriesAfterTheAttemptInProgress) {
    fixtures::ScriptedFtpServer server({Send("").StallUntilClose(), Send("").StallUntilClose()});
    WriteProfile(server.port(), 3);

    std::atomic<bool> done{false};
    std::thread user([&] {
        // Cancelling starts only once the server has accepted a connection, so it hits an attempt
        // in progress. The test of done keeps this thread from waiting forever if the command
        // returns without connecting.
        while (server.connections_accepted() == 0 && !done)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        while (!done) {
            OnMainCommand(kIdCancelButton, gui::kClicked);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    // Blocks until the connect has given up, which is why the cancel comes from the other thread.
    // Setting done afterwards lets that thread leave its loop, and the join must follow before
    // done goes out of scope.
    OnMainCommand(9000, gui::kClicked);
    done = true;
    user.join();

    EXPECT_EQ(HistoryLinesWith("connecting to 127.0.0.1"), 1);
    EXPECT_EQ(session_.state.ctrl_skt, -1);
}

TEST_F(MainCommandsTest, ConnectReturnsToTheStartupDirectoryForOrigdirInAnyCase) {
    // The keyword leads back to the directory that SetUp stored in g_startup_directory, which is
    // dir_. This second directory gives the test somewhere to return from.
    const std::string elsewhere = dir_ + "/elsewhere";
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    for (const char* origdir : {"origdir", "OrigDir", "ORIGDIR"}) {
        // Moves away again in each round; otherwise the directory reached by the round before
        // would satisfy the check. The connection itself fails on the free port, yet the local
        // directory is changed all the same.
        ASSERT_EQ(chdir(elsewhere.c_str()), 0);
        WriteProfile(fixtures::FreeLoopbackPort(), 0, std::string("LOCDIR=") + origdir + "\n");
        OnMainCommand(9000, gui::kClicked);
        EXPECT_EQ(CurrentDirectory(), dir_) << origdir;
    }
    // The counter-case: a real path is followed as written. The loop has left the process in dir_,
    // so reaching the other directory takes an actual change.
    WriteProfile(fixtures::FreeLoopbackPort(), 0, "LOCDIR=" + elsewhere + "\n");
    OnMainCommand(9000, gui::kClicked);
    EXPECT_EQ(CurrentDirectory(), elsewhere);
}

TEST_F(MainCommandsTest, ACancelledProfileDialogChangesNothingButTheButtons) {
    platform_.ScriptDialog("DLG_HOST", [](gui::memory::MemoryDialog& d) { d.Click(gui::kIdCancel); });
    OnMainCommand(1320, gui::kClicked);
    EXPECT_EQ(HistoryLinesWith("connecting"), 0);
    // The refresh of the type marks is posted even when the dialog is cancelled, just as it is
    // after a failed connect.
    EXPECT_EQ(platform_.PostedCommands().back(), std::make_pair(8100, 0));
}

// The type letter and the Auto flag are separate settings. In these cases 'A' lights the ASCII
// mark, while 'I' and 'L' both light the binary one, and the Auto mark follows the flag alone.
struct ModeCase {
    char type;
    bool amode;
    int command;
    char type_after;
    bool amode_after;
    bool ascii, binary, automatic;  // the marks shown afterwards
};

class ModeTest : public MainCommandsTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(ModeTest, RefreshShowsTheType) {
    const ModeCase& c = GetParam();
    g_options.mode = c.type;
    g_options.amode = c.amode;
    OnMainCommand(c.command, gui::kClicked);
    EXPECT_EQ(g_options.mode, c.type_after);
    EXPECT_EQ(g_options.amode, c.amode_after);
    EXPECT_EQ(win().IsChecked(kIdAscii), c.ascii);
    EXPECT_EQ(win().IsChecked(kIdBinary), c.binary);
    EXPECT_EQ(win().IsChecked(kIdAuto), c.automatic);
}

// The first two rows refresh without changing a setting. Choosing ASCII or binary sets the letter
// and switches Auto off: 'L' with Auto on becomes 'A' with Auto off. The Auto command flips the
// flag and keeps the letter, so 'L' stays 'L' and the binary mark stays lit.
INSTANTIATE_TEST_SUITE_P(Modes, ModeTest,
                         testing::Values(ModeCase{'L', false, 8100, 'L', false, false, true, false},
                                         ModeCase{'A', true, 8100, 'A', true, true, false, true},
                                         ModeCase{'L', true, kIdAscii, 'A', false, true, false, false},
                                         ModeCase{'A', true, kIdBinary, 'I', false, false, true, false},
                                         ModeCase{'L', false, kIdAuto, 'L', true, false, true, true},
                                         ModeCase{'A', true, kIdAuto, 'A', false, true, false, false}),
                         [](const testing::TestParamInfo<ModeCase>& info) {
                             const ModeCase& c = info.param;
                             return std::string("Type") + c.type + (c.amode ? "_auto" : "") + "_command" +
                                    std::to_string(c.command);
                         });

// A transfer's automatic choice (command 8100 with the type as its code)
// becomes the program's type while Auto is on; a type the user chose since,
// which switched Auto off, stays.
TEST_F(MainCommandsTest, TheAutomaticChoiceOfATransferBecomesTheTypeWhileAutoIsOn) {
    struct Case {
        const char* name;
        char type;
        bool amode;
        char chosen;
        char type_after;
        bool ascii, binary;
    };
    const Case cases[] = {
        {"auto on, ASCII chosen", 'I', true, 'A', 'A', true, false},
        {"auto on, binary chosen", 'A', true, 'I', 'I', false, true},
        {"auto switched off since", 'I', false, 'A', 'I', false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_options.mode = c.type;
        g_options.amode = c.amode;
        // The second argument, a notification code for other commands, carries the type letter
        // here. With Auto on, 'A' turns type 'I' into 'A'; with Auto off, the same 'A' leaves 'I'
        // in place.
        OnMainCommand(kCmdRefreshModes, c.chosen);
        EXPECT_EQ(g_options.mode, c.type_after);
        EXPECT_EQ(g_options.amode, c.amode);
        EXPECT_EQ(win().IsChecked(kIdAscii), c.ascii);
        EXPECT_EQ(win().IsChecked(kIdBinary), c.binary);
        EXPECT_EQ(win().IsChecked(kIdAuto), c.amode);
    }
}

// The two selected fields are numbers of selected files. The two dir_current fields serve twice:
// as the number of directories to select and as the condition for placing the caret on entry 0.
struct ButtonCase {
    const char* name;
    bool connected, can_mkd, can_rmd, can_rnfr, can_dele;
    int local_dir_current, local_selected, remote_dir_current, remote_selected;
    std::vector<int> enabled;  // every other panel button disabled
};

class UpdateButtonsTest : public MainCommandsTest, public testing::WithParamInterface<ButtonCase> {};

// Three entries are added whatever the count, so a case with 0 has a filled list without a
// selection, not an empty list. A count may not exceed 3.
void Select(gui::ListBox* list, int count) {
    for (int i = 0; i < 3; ++i) list->AddString("entry" + std::to_string(i));
    for (int i = 0; i < count; ++i) list->SetSel(i, true);
}

TEST_P(UpdateButtonsTest, EnablesByConnectionCapabilitiesAndSelection) {
    const ButtonCase& c = GetParam();
    session_.state.connected = c.connected;
    session_.state.can_mkd = c.can_mkd;
    session_.state.can_rmd = c.can_rmd;
    session_.state.can_rnfr = c.can_rnfr;
    session_.state.can_dele = c.can_dele;
    Select(win().List(kIdLocalDirs), c.local_dir_current);
    Select(win().List(kIdLocalFiles), c.local_selected);
    Select(win().List(kIdRemoteDirs), c.remote_dir_current);
    Select(win().List(kIdRemoteFiles), c.remote_selected);
    // The directory's current entry is the one under the caret, which selecting does not set here,
    // so it is placed separately.
    if (c.local_dir_current) win().List(kIdLocalDirs)->SetCaretIndex(0);
    if (c.remote_dir_current) win().List(kIdRemoteDirs)->SetCaretIndex(0);

    UpdateButtons(win());

    // These buttons change with the state. An id that a case leaves out of its enabled list is
    // expected to be disabled, so a newly gated button has to be added here and to each case that
    // enables it.
    const int gated[] = {937, 934, 936, 938, 941, 9045, 947, 945, 942, 9046, 948, 946, 939, 940, 944, 950};
    for (int id : gated) {
        bool expected = std::find(c.enabled.begin(), c.enabled.end(), id) != c.enabled.end();
        EXPECT_EQ(win().IsEnabled(id), expected) << c.name << ": button " << id;
    }
    // These stay enabled in every case, disconnected or not.
    for (int id :
         {933, 935, 943, 949, kIdAscii, kIdBinary, kIdAuto, 9000, 9033, 9047, 9041, 5130, 9037, 9042})
        EXPECT_TRUE(win().IsEnabled(id)) << c.name << ": button " << id;
}

// Comparing the rows gives the rules. 937 is enabled throughout. 934, 936, 938, 939, 940, 944 and
// 950 need the connection, and 936 and 938 a capability as well. With one file selected on each
// side, 941, 9045, 947, 942, 9046 and 948 join in, to drop out again at two, while 945 and 946
// remain. 946 and 948 also go when the capabilities are off. The file buttons do not need the
// connection: the last row still has them enabled.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateButtonsTest,
    testing::Values(
        // A directory list's caret entry is its current entry, selected or not.
        ButtonCase{"nothing selected, disconnected", false, true, true, true, true, 0, 0, 0, 0, {937}},
        ButtonCase{"nothing selected, connected",
                   true,
                   true,
                   true,
                   true,
                   true,
                   0,
                   0,
                   0,
                   0,
                   {937, 934, 936, 938, 939, 940, 944, 950}},
        ButtonCase{"one selected, connected",
                   true,
                   true,
                   true,
                   true,
                   true,
                   1,
                   1,
                   1,
                   1,
                   {937, 934, 936, 938, 941, 9045, 947, 945, 942, 9046, 948, 946, 939, 940, 944, 950}},
        ButtonCase{"two selected, connected",
                   true,
                   true,
                   true,
                   true,
                   true,
                   1,
                   2,
                   1,
                   2,
                   {937, 934, 936, 938, 945, 946, 939, 940, 944, 950}},
        ButtonCase{"one selected, capabilities off",
                   true,
                   false,
                   false,
                   false,
                   false,
                   1,
                   1,
                   1,
                   1,
                   {937, 934, 941, 9045, 947, 945, 942, 9046, 939, 940, 944, 950}},
        ButtonCase{"one selected, disconnected",
                   false,
                   true,
                   true,
                   true,
                   true,
                   1,
                   1,
                   1,
                   1,
                   {937, 941, 9045, 947, 945, 942, 9046, 948, 946}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "two selected, connected"
        // becomes "two_selected__connected". The cast keeps isalnum defined for negative char
        // values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(MainCommandsTest, FileListDoubleClickWithActionNothingOnlyUpdatesItsGroup) {
    g_options.dblclk = 2;
    Select(win().List(kIdRemoteFiles), 1);
    // 942 is enabled when one file is selected. Switched off by hand, it can come back only
    // through the update that the double click sets off.
    win().Enable(942, false);
    session_.state.connected = true;
    OnMainCommand(kIdRemoteFiles, gui::kDoubleClick);
    EXPECT_TRUE(win().IsEnabled(942));
    EXPECT_TRUE(platform_.OpenedDialogs().empty());
}

TEST_F(MainCommandsTest, EnterInAMaskFieldSetsItsMask) {
    struct Case {
        int field;
        const char* typed;
        // Points at the global mask, so the comparison below reads its value after the command has
        // run.
        const std::string* mask;
        const char* expected;
    };
    // The fields are cut at different lengths: the local mask keeps 12 of the 16 letters typed,
    // the remote mask 19 of 21 characters.
    const Case cases[] = {
        {kIdLocalMask, "*.txt", &g_local_mask, "*.txt"},
        {kIdLocalMask, "", &g_local_mask, "*.*"},
        {kIdLocalMask, "abcdefghijklmnop", &g_local_mask, "abcdefghijkl"},
        {kIdRemoteMask, "*.c", &g_remote_mask, "*.c"},
        {kIdRemoteMask, "", &g_remote_mask, ""},
        {kIdRemoteMask, "0123456789abcdefghijk", &g_remote_mask, "0123456789abcdefghi"},
    };
    for (const Case& c : cases) {
        win().SetText(c.field, c.typed);
        win().ControlSend(c.field, {gui::ControlEventKind::Char, gui::kKeyEnter});
        // The Enter key only posts the mask command; the mask changes when the queue is run.
        platform_.DispatchPosted();
        EXPECT_EQ(*c.mask, c.expected) << c.typed;
    }
    // The masks are globals that SetUp does not touch, so they are reset here for the tests that
    // follow.
    SetLocalMask("");
    SetRemoteMask("");
}

// One line per item: text, id, "-" when grayed, and its submenu's items
// indented below it.
void Describe(const std::vector<gui::MenuItem>& items, const std::string& indent,
              std::vector<std::string>& out) {
    for (const gui::MenuItem& item : items) {
        out.push_back(indent + item.text + ":" + std::to_string(item.id) + (item.grayed ? "-" : ""));
        // Each level adds two spaces, so a submenu's items directly follow their parent: "&FTP
        // Commands:0", then "  CWD:1301".
        Describe(item.submenu, indent + "  ", out);
    }
}

TEST_F(MainCommandsTest, FtpMenuHoldsEveryItemInOrder) {
    // The code argument packs two 16-bit numbers, 300 in the low half and 200 in the high half,
    // which makes 13107500.
    OnMainCommand(kCmdFtpMenu, (300 & 0xFFFF) | (200 << 16));
    std::vector<std::string> shown;
    Describe(win().LastMenu(), "", shown);
    const std::vector<std::string> expected = {"FTP Menu:0-",
                                               ":0",
                                               "&Connection:0",
                                               "  &Link-UP:1320",
                                               "  LA&TER:1321",
                                               "  :0",
                                               "  Q&uit:9042",
                                               "&FTP Commands:0",
                                               "  CWD:1301",
                                               "  PWD:1309",
                                               "  HELP:1303",
                                               "  SYST:1304",
                                               "  SITE:1305",
                                               "  QUOTE:1310",
                                               "  :0",
                                               "  LIST:1306",
                                               "  NLST:1308",
                                               "  :0",
                                               "  RETR:1311",
                                               "  STOR:1314",
                                               "&Associate...:1601",
                                               "Fi&x-iT    :9036",
                                               "&Show log...:5557",
                                               "Version 0.1:9041",
                                               "32-Bit:1500"};
    // Comparing the whole list makes a missing, additional or moved item fail, as well as a
    // changed id.
    EXPECT_EQ(shown, expected);
}

TEST_F(MainCommandsTest, HelpKeysAndTheInfoButton) {
    OnMainKeyDown(gui::kKeyF1, 0);
    OnMainKeyDown(gui::kKeyF2, 0);
    OnMainCommand(9041, gui::kClicked);
    std::vector<int> topics;
    for (const auto& call : platform_.HelpCalls()) topics.push_back(call.topic);
    // Stops the test before the indexes below could run past the end.
    ASSERT_EQ(topics.size(), 3u);
    EXPECT_EQ(topics[1], 140);
    // F1 and the info button have to open the same topic. Its number is left open, except that it
    // must differ from the 140 of F2.
    EXPECT_EQ(topics[0], topics[2]);
    EXPECT_NE(topics[0], 140);
}

TEST_F(MainCommandsTest, TheAssociateMenuItemOpensTheAssociationsDialog) {
    OnMainCommand(1601, 0);
    EXPECT_EQ(platform_.OpenedDialogs(), std::vector<std::string>{"DLG_ASSOCIATE"});
}

TEST_F(MainCommandsTest, ClosingStoresTheSessionAndEndsTheLoop) {
    std::snprintf(session_.profile.name, sizeof session_.profile.name, "work");
    // A copy, because the path is still needed after closing has removed the file and may have
    // changed the session.
    const std::string view_file = session_.view_file;
    ASSERT_FALSE(view_file.empty());
    // Proves that the file exists beforehand; otherwise its absence after closing would mean
    // nothing.
    EXPECT_EQ(access(view_file.c_str(), F_OK), 0);
    // A listed directory leaves its listing in the run's temporary folder.
    LookupListing(session_, "/somewhere", false);
    const std::string folder = ParentDirectory(view_file);

    OnMainCommand(9042, gui::kClicked);

    EXPECT_TRUE(win().Destroyed());
    EXPECT_NE(access(view_file.c_str(), F_OK), 0);
    EXPECT_NE(access(folder.c_str(), F_OK), 0) << "nothing of the run is left";
    std::ifstream ini(g_options.ini_path);
    std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("SESSION=work"), std::string::npos) << text;
}

}  // namespace
