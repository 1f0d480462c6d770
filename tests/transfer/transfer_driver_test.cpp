/*
 * Drives sends, receives, views, execs and drops through the main window against a scripted FTP
 * server, and checks what went over the wire, what reached the disk, the lists, the message
 * history and the log. A test scripts the server, connects, fills a list with a selection, scripts
 * the dialogs it expects and then gives the command. Command() waits for the worker to finish, so
 * the checks after it see the end state. Tests that step in during a transfer send the command
 * directly and time themselves by the number of commands the server has seen. List refreshes are
 * counted by the seam and not carried out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

#include "common/message_log.h"
#include "main_window_transfer.h"
#include "platform/gui/memory/memory_dialog.h"
#include "platform/net/blocking_wait.h"
#include "platform/process/quit_signals.h"
#include "session/session.h"
#include "session/session_temp_files.h"
#include "transfer/transfer_driver.h"
#include "ui/status_dialog.h"

namespace {

namespace fs = std::filesystem;
using fixtures::Expect;
using fixtures::Send;
using gui::memory::MemoryDialog;
using transfer_test::ReadFile;
using transfer_test::WriteFile;

// Control ids inside the dialogs. The first two belong to DLG_INPUT: the text that asks, and the
// field that holds the proposal and takes the answer.
constexpr int kPromptText = 3010;
constexpr int kAnswer = 3020;
constexpr int kHelpButton = 9041;

class TransferDriverTest : public transfer_test::MainWindowTransferTest {
protected:
    // The next prompt: what it asked and proposed, then typed into and
    // confirmed, or cancelled when answer is nullptr.
    struct Asked {
        // help_topic is the topic the Help button led to, or 0 when no help call was recorded.
        std::string text, proposal;
        int help_topic = 0;
    };
    // Scripts one prompt; repeated calls answer the prompts in the order they were made. Only the
    // pointers are kept until the dialog opens, so both asked and the text of answer must live
    // until the command has run. A null asked records nothing.
    void AnswerPrompt(Asked* asked, const char* answer) {
        platform_.ScriptDialog("DLG_INPUT", [this, asked, answer](MemoryDialog& d) {
            if (asked) {
                asked->text = d.GetText(kPromptText);
                asked->proposal = d.GetText(kAnswer);
                // Help is clicked before the prompt is answered, while the dialog is still open.
                // The last recorded call is then the one this click made.
                d.Click(kHelpButton);
                auto help = platform_.HelpCalls();
                asked->help_topic = help.empty() ? 0 : help.back().topic;
            }
            if (!answer) {
                d.Click(gui::kIdCancel);
                return;
            }
            d.Type(kAnswer, answer);
            d.Click(gui::kIdOk);
        });
    }
};

TEST_F(TransferDriverTest, ASendStopsAtTheFirstRefusedFileAndRefreshesOnceAfterClearingBusy) {
    // The script ends with the refusal of b.bin, so a request for c.bin would have no step to
    // match.
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("STOR a.bin", "150 send it").ReceiveData(),
        Expect("PASV").Pasv(),
        Expect("STOR b.bin", "553 Permission denied"),
    });
    // Each file holds its own name, so the data the server received tells which file it was.
    for (const char* name : {"a.bin", "b.bin", "c.bin"}) WriteFile(Path(name), name);
    Connect(server);
    FillList(kIdLocalFiles, {"a.bin", "b.bin", "c.bin"}, {0, 1, 2});

    Command(kIdSend);

    EXPECT_TRUE(server.Completed());
    ASSERT_EQ(server.data_received().size(), 1u);
    EXPECT_EQ(server.data_received()[0], "a.bin");
    EXPECT_EQ(HistoryLinesWith("sending a.bin as a.bin (1 of 3)"), 1);
    EXPECT_EQ(HistoryLinesWith("sending b.bin as b.bin (2 of 3)"), 1);
    EXPECT_EQ(HistoryLinesWith("(3 of 3)"), 0);
    // The loop refreshes once, not once per file, and does so although its last file failed,
    // because a.bin did arrive. The seam notes WorkerBusy() at the moment of the refresh, which
    // shows that the busy flag was cleared first.
    EXPECT_EQ(seam_.remote_refreshes, 1);
    EXPECT_FALSE(seam_.busy_at_remote_refresh);
    EXPECT_FALSE(WorkerBusy());
}

TEST_F(TransferDriverTest, ACancelledNamePromptSkipsItsFileAndTheLoopGoesOn) {
    // There is a single PASV in the script: the cancelled file must not cost even a data
    // connection.
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("STOR renamed.bin", "150 send it").ReceiveData(),
    });
    g_options.prompt = true;
    WriteFile(Path("a.bin"), "first");
    WriteFile(Path("b.bin"), "second");
    Connect(server);
    FillList(kIdLocalFiles, {"a.bin", "b.bin"}, {0, 1});
    Asked first;
    // The first prompt belongs to a.bin and is cancelled; the second belongs to b.bin and changes
    // its remote name.
    AnswerPrompt(&first, nullptr);
    AnswerPrompt(nullptr, "renamed.bin");

    Command(kIdSend);

    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(first.text, "Enter remote file name for a.bin:");
    EXPECT_EQ(first.proposal, "a.bin");
    EXPECT_EQ(first.help_topic, 640);
    EXPECT_EQ(HistoryLinesWith("cancelled"), 1);
    ASSERT_EQ(server.data_received().size(), 1u);
    EXPECT_EQ(server.data_received()[0], "second");
    EXPECT_EQ(seam_.remote_refreshes, 1);
}

// A Cancel that falls between two transfers, here while the second name is
// asked for, still ends the loop: the next command exchange would clear
// the session's cancel flag.
TEST_F(TransferDriverTest, ACancelBetweenTwoFilesStopsTheLoopBeforeTheNext) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("STOR a.bin", "150 send it").ReceiveData(),
        Expect("PASV").Pasv(),
        Expect("STOR b.bin", "150 send it").ReceiveData(),
    });
    g_options.prompt = true;
    for (const char* name : {"a.bin", "b.bin", "c.bin"}) WriteFile(Path(name), name);
    Connect(server);
    FillList(kIdLocalFiles, {"a.bin", "b.bin", "c.bin"}, {0, 1, 2});
    AnswerPrompt(nullptr, "a.bin");
    // Cancel is pressed while the second prompt is open, and the prompt itself is then confirmed.
    // So b.bin is still sent, and the loop has to remember the Cancel until it reaches c.bin.
    platform_.ScriptDialog("DLG_INPUT", [this](MemoryDialog& d) {
        platform_.SendCommand(kIdCancelButton, gui::kClicked);
        d.Click(gui::kIdOk);
    });
    std::string third_asked;
    // This third answer is there to catch a mistake: if the loop went on, the prompt for c.bin
    // would open and leave its text in third_asked.
    platform_.ScriptDialog("DLG_INPUT", [&third_asked](MemoryDialog& d) {
        third_asked = d.GetText(kPromptText);
        d.Click(gui::kIdOk);
    });

    Command(kIdSend);

    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(server.data_received(), (std::vector<std::string>{"a.bin", "b.bin"}));
    EXPECT_EQ(third_asked, "");
    EXPECT_EQ(HistoryLinesWith("(3 of 3)"), 0);
    EXPECT_FALSE(WorkerBusy());
}

// The send button with nothing selected, and the menu's STOR, which sends
// one file without refreshing the remote list.
struct TypedSendCase {
    const char* name;
    int command;
    int remote_refreshes;
};

// The case supplies the command and how many remote refreshes it should cause; everything else is
// the same for both.
class TypedSendTest : public TransferDriverTest, public testing::WithParamInterface<TypedSendCase> {};

TEST_P(TypedSendTest, SendsTheTypedPathUnderItsLastPart) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("STOR typed.txt", "150 send it").ReceiveData(),
    });
    // The file lies one folder down, so the path typed and the name in STOR differ:
    // "sub/typed.txt" on disk, "typed.txt" on the wire.
    fs::create_directory(Path("sub"));
    WriteFile(Path("sub/typed.txt"), "typed");
    Connect(server);
    Asked asked;
    // Kept in a variable because AnswerPrompt holds just the pointer until the prompt opens, which
    // happens inside Command.
    const std::string typed = Path("sub/typed.txt").string();
    AnswerPrompt(&asked, typed.c_str());

    Command(GetParam().command);

    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(asked.text, "Enter local file name:");
    EXPECT_EQ(asked.proposal, "");
    EXPECT_EQ(asked.help_topic, 630);
    ASSERT_EQ(server.data_received().size(), 1u);
    EXPECT_EQ(server.data_received()[0], "typed");
    EXPECT_EQ(seam_.remote_refreshes, GetParam().remote_refreshes);
}

INSTANTIATE_TEST_SUITE_P(Commands, TypedSendTest,
                         testing::Values(TypedSendCase{"send_button", kIdSend, 1},
                                         TypedSendCase{"menu_stor", kCmdMenuStor, 0}),
                         [](const testing::TestParamInfo<TypedSendCase>& info) { return info.param.name; });

TEST_F(TransferDriverTest, ACancelDuringTheSecondOfThreeReceivesStopsWithoutAPartialFile) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("RETR a", "150 here it comes").SendData("alpha"),
        Expect("PASV").Pasv(),
        Expect("RETR b", "150 here it comes")
            .DataDelay(std::chrono::milliseconds(1500))
            .SendData(std::string(200000, 'b'))
            .ClientMayBreakOff(),
    });
    Connect(server);
    FillList(kIdRemoteFiles, {"a", "b", "c"}, {0, 1, 2});

    // Sent through the platform and not through Command(), which would wait until the worker had
    // finished and leave nothing to cancel.
    platform_.SendCommand(kIdReceive, gui::kClicked);
    // Five commands are TYPE, PASV, RETR a, PASV and RETR b. After the fifth, the short sleep lets
    // the worker begin waiting for data, which the server holds back for 1500 ms, so the Cancel
    // falls inside that wait.
    ASSERT_TRUE(server.WaitForCommands(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    platform_.SendCommand(kIdCancelButton, gui::kClicked);
    WaitForTransferWorker();

    EXPECT_EQ(ReadFile(Path("a")), "alpha");
    EXPECT_FALSE(fs::exists(Path("b")));
    for (const std::string& c : server.commands()) EXPECT_NE(c, "RETR c");
    // The seam's refresh just counts, so the row for "a" was put into the list by the receive
    // itself. Nothing was added for the file that was broken off.
    EXPECT_EQ(LocalEntries(), std::vector<std::string>{"a"});
    EXPECT_EQ(seam_.local_refreshes, 1);
    EXPECT_FALSE(WorkerBusy());
}

// The host keeps what arrived before a Cancel: the upload stays a
// failure, but the remote list is refreshed so that the file shows, and it
// is logged.
TEST_F(TransferDriverTest, ACancelledUploadIsLoggedAndTheRemoteListRefreshed) {
    // 32 << 20 is 33554432 bytes. The server reads nothing for the first 1500 ms, so the worker
    // fills the buffers and is then stuck sending when the Cancel comes.
    constexpr std::size_t kSize = std::size_t{32} << 20;  // more than the socket buffers hold
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("STOR big", "150 send it").DataDelay(std::chrono::milliseconds(1500)).ReceiveData(),
    });
    WriteFile(Path("big"), std::string(kSize, 'x'));
    g_options.doupdate = true;
    Connect(server);
    FillList(kIdLocalFiles, {"big", "next"}, {0, 1});

    platform_.SendCommand(kIdSend, gui::kClicked);
    // The three commands are TYPE, PASV and STOR big, so the upload has been asked for by now.
    ASSERT_TRUE(server.WaitForCommands(3));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    platform_.SendCommand(kIdCancelButton, gui::kClicked);
    WaitForTransferWorker();

    EXPECT_TRUE(server.Completed());
    ASSERT_EQ(server.data_received().size(), 1u);
    // Fewer bytes than the file holds prove that the upload was cut short and did not finish
    // before the Cancel.
    EXPECT_LT(server.data_received()[0].size(), kSize);
    for (const std::string& c : server.commands()) EXPECT_NE(c, "STOR next");
    const std::string log = ReadFile(ConfigDir() + "/TARNWICK.LOG");
    // The search text starts with a slash because the log gives the local file by its full path.
    EXPECT_NE(log.find("/big --> 127.0.0.1 "), std::string::npos) << log;
    EXPECT_EQ(seam_.remote_refreshes, 1);
    EXPECT_FALSE(seam_.busy_at_remote_refresh);
    EXPECT_FALSE(WorkerBusy());
}

TEST_F(TransferDriverTest, AReceiveWithTheNameChangedAtThePromptGoesThereAndShowsIt) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("RETR notes.txt", "150 here it comes").SendData("notes"),
    });
    g_options.prompt = true;
    Connect(server);
    FillList(kIdRemoteFiles, {"notes.txt"}, {0});
    Asked asked;
    // The prompt proposes the remote name; the answer changes the local name alone, and RETR still
    // asks for notes.txt.
    AnswerPrompt(&asked, "kept.txt");

    Command(kIdReceive);

    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(asked.text, "Enter local file name for notes.txt:");
    EXPECT_EQ(asked.proposal, "notes.txt");
    EXPECT_EQ(asked.help_topic, 630);
    EXPECT_EQ(ReadFile(Path("kept.txt")), "notes");
    // The list has to show the name the file was stored under, not the one that was selected.
    EXPECT_EQ(LocalEntries(), std::vector<std::string>{"kept.txt"});
    EXPECT_EQ(HistoryLinesWith("receiving notes.txt as kept.txt (1 of 1)"), 1);
}

// A local name with a line break in it would put a second command on the
// wire after the STOR; nothing of it goes out and the loop stops there.
TEST_F(TransferDriverTest, ALocalNameWithALineBreakSendsNothing) {
    // The script holds nothing but the greeting. The name is refused before anything else goes
    // out, so not even TYPE or PASV is expected.
    fixtures::ScriptedFtpServer server({Send("220 ready")});
    const std::string name = "report.txt\r\nDELE victim.txt";
    WriteFile(Path(name), "report");
    WriteFile(Path("zz.txt"), "next");
    Connect(server);
    FillList(kIdLocalFiles, {name, "zz.txt"}, {0, 1});

    Command(kIdSend);

    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(server.commands(), std::vector<std::string>{});
    // The count of one also shows that the loop did not go on to zz.txt, and with no file sent
    // there is nothing to refresh.
    EXPECT_EQ(HistoryLinesWith("command holds a line break or a zero byte, not sent"), 1);
    EXPECT_EQ(seam_.remote_refreshes, 0);
}

// Selected names come from the server's listing: each is received as a file
// of the local folder itself, whatever folders or links its path would pass
// through here, and still asked for by its whole name.
TEST_F(TransferDriverTest, SelectedRemoteNamesAreReceivedIntoTheLocalFolderItself) {
    // Every case ends in a different last part, so no download can overwrite another, and each is
    // sent its local name as content to tell them apart.
    const struct {
        const char* listed;
        const char* local;
    } cases[] = {
        {".ssh/authorized_keys", "authorized_keys"},
        {".config/autostart/evil.desktop", "evil.desktop"},
        {"sub/inner.txt", "inner.txt"},
        {"/tmp/abs.txt", "abs.txt"},
    };
    std::vector<fixtures::Step> script{Send("220 ready"), Expect("TYPE I", "200 ok")};
    std::vector<std::string> listed;
    for (const auto& c : cases) {
        script.push_back(Expect("PASV").Pasv());
        script.push_back(Expect(std::string("RETR ") + c.listed, "150 here it comes").SendData(c.local));
        listed.push_back(c.listed);
    }
    fixtures::ScriptedFtpServer server(script);
    // Three situations are set up or left open: .ssh exists and holds a file of the same name,
    // .config does not exist, and sub is a link to another folder. Following the listed path would
    // overwrite the first, create the second or write through the third.
    fs::create_directories(Path(".ssh"));
    WriteFile(Path(".ssh/authorized_keys"), "mine");
    fs::create_directory(Path("elsewhere"));
    fs::create_directory_symlink(Path("elsewhere"), Path("sub"));
    Connect(server);
    FillList(kIdRemoteFiles, listed, {0, 1, 2, 3});

    Command(kIdReceive);

    EXPECT_TRUE(server.Completed());
    for (const auto& c : cases) EXPECT_EQ(ReadFile(Path(c.local)), c.local) << c.listed;
    EXPECT_EQ(ReadFile(Path(".ssh/authorized_keys")), "mine");
    EXPECT_FALSE(fs::exists(Path(".config")));
    // An empty folder here means that sub/inner.txt was not written through the link.
    EXPECT_TRUE(fs::is_empty(Path("elsewhere")));
}

TEST_F(TransferDriverTest, EveryOneOfMoreThan1024SelectedFilesIsReceived) {
    constexpr int kFiles = 1100;
    std::vector<fixtures::Step> script{Send("220 ready"), Expect("TYPE I", "200 ok")};
    std::vector<std::string> listed;
    std::vector<int> selected;
    // Each file is sent its own name as content, so a mix-up between two names shows as well as a
    // missing file. The script comes to 2 + 2 * 1100 = 2202 steps.
    for (int i = 0; i < kFiles; ++i) {
        const std::string name = "f" + std::to_string(i) + ".bin";
        script.push_back(Expect("PASV").Pasv());
        script.push_back(Expect("RETR " + name, "150 here it comes").SendData(name));
        listed.push_back(name);
        selected.push_back(i);
    }
    fixtures::ScriptedFtpServer server(script);
    Connect(server);
    FillList(kIdRemoteFiles, listed, selected);

    Command(kIdReceive);

    EXPECT_TRUE(server.Completed());
    int received = 0;
    // ReadFile gives an empty text for a file that does not exist, so a missing file adds 0 to the
    // sum.
    for (const std::string& name : listed) received += ReadFile(Path(name)) == name;
    EXPECT_EQ(received, kFiles);
    // Names count from 0 and the progress from 1, so the last file is f1099 with number 1100.
    EXPECT_EQ(HistoryLinesWith("as f1099.bin (1100 of 1100)"), 1);
}

// The ways of ending a session or the program while a worker receives:
// the menu's LA&TER and the Quit button abort the session, the window's
// close box closes it at once.
struct AbortCase {
    const char* name;
    int command;  // 0: the close box
    // How many "Aborting thread." lines the history should hold: one for the two commands, none
    // for the close box.
    int aborting_lines;
};

class AbortDuringTransferTest : public transfer_test::MainWindowTransferTest,
                                public testing::WithParamInterface<AbortCase> {};

// The checks come straight after the call, with no wait for the worker: ending the session must
// itself have stopped the worker by the time it returns. The server would hold the data for 3000
// ms, so a worker left alone would still be waiting.
TEST_P(AbortDuringTransferTest, StopsTheWorkerBeforeClosingItsSockets) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("RETR slow", "150 here it comes")
            .DataDelay(std::chrono::milliseconds(3000))
            .SendData("late")
            .ClientMayBreakOff(),
    });
    Connect(server);
    FillList(kIdRemoteFiles, {"slow", "never"}, {0, 1});

    platform_.SendCommand(kIdReceive, gui::kClicked);
    // TYPE, PASV and RETR slow have arrived, and the sleep gives the worker time to start waiting
    // for data.
    ASSERT_TRUE(server.WaitForCommands(3));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (GetParam().command)
        OnMainCommand(GetParam().command, gui::kClicked);
    else
        win().Send(gui::WindowEvent{gui::EventKind::Close});

    EXPECT_FALSE(TransferWorkerRunning());
    EXPECT_FALSE(WorkerBusy());
    EXPECT_EQ(HistoryLinesWith("Aborting thread."), GetParam().aborting_lines);
    // -1 marks the control connection as closed.
    EXPECT_EQ(session_.state.ctrl_skt, -1);
    EXPECT_FALSE(fs::exists(Path("slow")));
    for (const std::string& c : server.commands()) EXPECT_NE(c, "RETR never");
    EXPECT_EQ(seam_.local_refreshes, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, AbortDuringTransferTest,
                         testing::Values(AbortCase{"later", kCmdMenuLater, 1}, AbortCase{"quit", kIdQuit, 1},
                                         AbortCase{"close_box", 0, 0}),
                         [](const testing::TestParamInfo<AbortCase>& info) { return info.param.name; });

// A quit signal ends the worker's transfer at once, before the window gets
// to its Quit, and the download leaves no temporary file. The signal stays
// noted for the rest of the process, so a child process of its own takes it.
TEST_F(TransferDriverTest, AQuitSignalEndsTheWorkersTransferWithoutATemporaryFile) {
    // In this style the child runs the test program again from the start of this test instead of
    // continuing a bare fork, which matters because threads do not survive a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs in the child process. It returns what went wrong, or an empty text when all went well,
    // and the exit code is made from that.
    auto run = [this] {
        fixtures::ScriptedFtpServer server({
            Send("220 ready"),
            Expect("TYPE I", "200 ok"),
            Expect("PASV").Pasv(),
            Expect("RETR slow", "150 here it comes")
                .DataDelay(std::chrono::milliseconds(8000))
                .SendData("late")
                .ClientMayBreakOff(),
        });
        // Far beyond the test: only the signal can end the wait.
        g_options.timeout_tick_ms = 60000;
        Connect(server);
        FillList(kIdRemoteFiles, {"slow", "never"}, {0, 1});
        // The handlers are installed before the receive starts, so the signal raised below is
        // caught instead of ending the child by its default action.
        InstallQuitSignals();
        platform_.SendCommand(kIdReceive, gui::kClicked);
        if (!server.WaitForCommands(3)) return "the download did not start";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The wait after the signal returns once the worker has ended. The server's 8000 ms delay
        // and the long tick keep the transfer from ending by itself in the meantime.
        raise(SIGTERM);
        WaitForTransferWorker();
        for (const std::string& c : server.commands())
            if (c == "RETR never") return "the next file was asked for";
        // Both the final name and names with the temporary prefix are looked for, so a file that
        // was renamed too early is found too.
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename() == "slow" || e.path().filename().string().starts_with(".tarnwick-"))
                return "a file was left";
        return "";
    };
    // The reason is printed to stderr, where the report of a failed death test shows it. _Exit
    // leaves without running destructors or exit handlers, so they cannot change the exit code.
    EXPECT_EXIT(
        {
            const char* fault = run();
            std::fprintf(stderr, "%s\n", fault);
            std::_Exit(*fault ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

struct DoubleClickCase {
    const char* name;
    int list;
    // The value given to dblclk: in the cases below 0 opens the transfer prompt, 1 views the file
    // and 2 does nothing.
    int action;          // DBLCLK
    const char* prompt;  // the prompt it opens; "" none
    bool views;          // the caret file shown in the text viewer
};

class DoubleClickTest : public transfer_test::MainWindowTransferTest,
                        public testing::WithParamInterface<DoubleClickCase> {};

// No server is needed: a transfer goes no further than its prompt, which is cancelled, and the
// other settings work on the local file or do nothing.
TEST_P(DoubleClickTest, OnAFileActsAsTheDoubleClickSettingSays) {
    const DoubleClickCase& c = GetParam();
    g_options.dblclk = c.action;
    WriteFile(Path("here.txt"), "here");
    // Nothing selected, so a transfer asks for the file; the caret is set.
    FillList(c.list, {"here.txt"}, {});
    win().List(c.list)->SetCaretIndex(0);
    std::string asked;
    // Scripted for all cases. Where no prompt should open, it stays unused and asked remains
    // empty, which is what those cases expect.
    platform_.ScriptDialog("DLG_INPUT", [&asked](MemoryDialog& d) {
        asked = d.GetText(kPromptText);
        d.Click(gui::kIdCancel);
    });

    Command(c.list, gui::kDoubleClick);

    EXPECT_EQ(asked, c.prompt);
    EXPECT_EQ(platform_.ViewedFiles().size(), c.views ? 1u : 0u);
    EXPECT_FALSE(WorkerBusy());
}

INSTANTIATE_TEST_SUITE_P(Actions, DoubleClickTest,
                         testing::Values(DoubleClickCase{"local_transfer_sends", kIdLocalFiles, 0,
                                                         "Enter local file name:", false},
                                         DoubleClickCase{"remote_transfer_receives", kIdRemoteFiles, 0,
                                                         "Enter remote file name:", false},
                                         DoubleClickCase{"local_view_shows_the_file", kIdLocalFiles, 1, "",
                                                         true},
                                         DoubleClickCase{"local_nothing", kIdLocalFiles, 2, "", false},
                                         DoubleClickCase{"remote_nothing", kIdRemoteFiles, 2, "", false}),
                         [](const testing::TestParamInfo<DoubleClickCase>& info) { return info.param.name; });

struct DropCase {
    const char* name;
    bool connected;
    // Set as the session's busy count, apart from worker_busy, which is the flag of a running
    // transfer. The two lead to different results: a message for the first, silence for the
    // second.
    int busy;
    bool worker_busy;
    const char* message;  // nullptr: nothing at all
};

class DropRefusedTest : public transfer_test::MainWindowTransferTest,
                        public testing::WithParamInterface<DropCase> {};

TEST_P(DropRefusedTest, IgnoresTheFiles) {
    const DropCase& c = GetParam();
    WriteFile(Path("x.bin"), "x");
    // The state is set by hand and no server is started, so a drop that was not refused would have
    // no connection to use.
    session_.state.connected = c.connected;
    session_.state.busy = c.busy;
    SetWorkerBusy(c.worker_busy);
    gui::WindowEvent drop{gui::EventKind::FilesDropped};
    drop.files = {Path("x.bin").string()};
    // The case without a message compares the whole count, so any new line would fail it, not just
    // a known text.
    const int before = MessageCount();

    win().Send(drop);

    EXPECT_EQ(HistoryLinesWith("sending"), 0);
    if (c.message)
        EXPECT_EQ(HistoryLinesWith(c.message), 1);
    else
        EXPECT_EQ(MessageCount(), before);
    EXPECT_EQ(seam_.remote_refreshes, 0);
    session_.state.busy = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropRefusedTest,
    testing::Values(DropCase{"not_connected", false, 0, false, "NOT CONNECTED!! File(s) ignored."},
                    DropCase{"control_connection_busy", true, 1, false, "Busy!! File(s) ignored."},
                    DropCase{"transfer_running", true, 0, true, nullptr}),
    [](const testing::TestParamInfo<DropCase>& info) { return info.param.name; });

// The files come from another folder. STOR must get the last part with its capitals unchanged,
// while the history and the log give the full path.
TEST_F(TransferDriverTest, DroppedFilesKeepTheirNamesAndAreLoggedByTheirFullPaths) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("STOR Report.TXT", "150 send it").ReceiveData(),
        Expect("PASV").Pasv(),
        Expect("STOR b.bin", "150 send it").ReceiveData(),
    });
    fs::create_directory(Path("elsewhere"));
    WriteFile(Path("elsewhere/Report.TXT"), "report");
    WriteFile(Path("elsewhere/b.bin"), "bee");
    Connect(server);
    gui::WindowEvent drop{gui::EventKind::FilesDropped};
    const std::string report = Path("elsewhere/Report.TXT").string();
    drop.files = {report, Path("elsewhere/b.bin").string()};

    // The checks follow without a wait for a worker, so this test counts on the drop having been
    // carried out when Send returns.
    win().Send(drop);

    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(server.data_received(), (std::vector<std::string>{"report", "bee"}));
    EXPECT_EQ(HistoryLinesWith("sending " + report + " as Report.TXT (1 of 2)"), 1);
    const std::string log = ReadFile(ConfigDir() + "/TARNWICK.LOG");
    EXPECT_NE(log.find(" " + report + " --> 127.0.0.1 "), std::string::npos) << log;
    EXPECT_EQ(seam_.remote_refreshes, 1);
}

// What cannot be sent is skipped with a message, and the files dropped
// after it are still sent.
TEST_F(TransferDriverTest, ADroppedPathThatCannotBeSentIsSkipped) {
    // The error is the errno value that should appear in the message: EISDIR although a folder can
    // exist and be found, ENOENT for a path with nothing behind it.
    const struct {
        const char* what;
        const char* path;
        bool folder;
        unsigned error;
    } cases[] = {{"a folder", "folder", true, EISDIR}, {"a path that is gone", "gone.bin", false, ENOENT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::ScriptedFtpServer server({
            Send("220 ready"),
            Expect("TYPE I", "200 ok"),
            Expect("PASV").Pasv(),
            Expect("STOR a.bin", "150 send it").ReceiveData(),
            Expect("PASV").Pasv(),
            Expect("STOR b.bin", "150 send it").ReceiveData(),
        });
        WriteFile(Path("a.bin"), "aye");
        WriteFile(Path("b.bin"), "bee");
        if (c.folder) fs::create_directory(Path(c.path));
        // The round before left the session in type I; without this the second round would send no
        // TYPE and its script would not match.
        session_.state.type_in_use = 'A';
        Connect(server);
        // The counter keeps growing over the rounds, so each round compares with its value before
        // the drop.
        const int refreshes = seam_.remote_refreshes;
        gui::WindowEvent drop{gui::EventKind::FilesDropped};
        const std::string skipped = Path(c.path).string();
        // The path that cannot be sent stands in the middle, so the test sees both that a.bin went
        // before it and that b.bin still follows.
        drop.files = {Path("a.bin").string(), skipped, Path("b.bin").string()};

        win().Send(drop);

        EXPECT_TRUE(server.Completed());
        EXPECT_EQ(server.data_received(), (std::vector<std::string>{"aye", "bee"}));
        EXPECT_EQ(HistoryLinesWith("failed to open file " + skipped + " (" + std::to_string(c.error) +
                                   "), skipped"),
                  1);
        // A skipped file keeps its place in the count, so b.bin is number 3 of 3 and not 2 of 2.
        EXPECT_EQ(HistoryLinesWith("sending " + Path("b.bin").string() + " as b.bin (3 of 3)"), 1);
        EXPECT_EQ(seam_.remote_refreshes, refreshes + 1);
        // The next round expects exactly one line of each kind, so the lines of this one have to
        // go.
        ClearMessageHistory();
        // Each round has its own server, so the old control connection is closed here before
        // Connect opens the next.
        session_.state.ctrl_skt = CloseSocket(session_, session_.state.ctrl_skt);
    }
}

TEST_F(TransferDriverTest, ARemoteFileIsViewedInAsciiWithoutChangingTheAutomaticMode) {
    struct ViewerCase {
        const char* viewer;
        bool built_in;
    };
    // With sh -c, the first word after the script becomes $0. The second command therefore writes
    // the file name it was given into viewer-args, which the test can read back.
    for (ViewerCase c : {ViewerCase{"", true}, ViewerCase{"sh -c 'printf %s \"$0\" > viewer-args'", false}}) {
        SCOPED_TRACE(c.viewer);
        fixtures::ScriptedFtpServer server({
            Send("220 ready"),
            Expect("TYPE A", "200 ok"),
            Expect("PASV").Pasv(),
            Expect("RETR README", "150 here it comes").SendData("read me\r\n"),
        });
        g_options.viewer = c.viewer;
        g_options.amode = true;
        // Starting in binary makes the switch visible: the script expects TYPE A before the file
        // is fetched.
        session_.state.type_in_use = 'I';
        Connect(server);
        FillList(kIdRemoteFiles, {"README"}, {0});

        Command(942);

        EXPECT_TRUE(server.Completed());
        // The View needs text mode for one file; the user's automatic mode has to be on again
        // afterwards.
        EXPECT_TRUE(g_options.amode);
        // The text transfer turns the CR LF on the wire into a single line feed on disk.
        EXPECT_EQ(ReadFile(session_.view_file), "read me\n");
        if (c.built_in) {
            EXPECT_EQ(platform_.ViewedFiles(), std::vector<std::string>{session_.view_file});
        } else {
            // The viewer gets the file's own name as one word, nothing added.
            for (int i = 0; i < 200 && ReadFile(Path("viewer-args")).empty(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            EXPECT_EQ(ReadFile(Path("viewer-args")), session_.view_file);
        }
        EXPECT_FALSE(WorkerBusy());
        session_.state.ctrl_skt = CloseSocket(session_, session_.state.ctrl_skt);
    }
}

// The user's Auto click while a View runs: the waits of the View hand it to
// the window, which turns the mode off.
bool TurnAutoOffWhileWaiting() {
    g_options.amode = false;
    return false;
}

TEST_F(TransferDriverTest, AModeChangedWhileAViewRunsStays) {
    // There is no TYPE step: the fixture starts the session in type A, which is what a View needs.
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("PASV").Pasv(),
        // The data wait long enough for the View to wait on them.
        Expect("RETR notes.bin", "150 here it comes")
            .DataDelay(std::chrono::milliseconds(200))
            .SendData("text\r\n"),
    });
    g_options.amode = true;
    Connect(server);
    FillList(kIdRemoteFiles, {"notes.bin"}, {0});
    // Installed after Connect, so the waits for the greeting do not turn the mode off early. The
    // View itself has to start with it on.
    net::SetBlockingHook(TurnAutoOffWhileWaiting);

    Command(942);

    // The hook is not tied to this test's window or session, so it is taken out before anything
    // else can wait.
    net::SetBlockingHook(nullptr);
    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(ReadFile(session_.view_file), "text\n");
    // A View that simply put back the mode it found at its start would leave true here and undo
    // the user's click.
    EXPECT_FALSE(g_options.amode);
}

// Receive-unique numbers the name against the private folder, where
// nothing is yet, not against a file of that name in the local folder.
TEST_F(TransferDriverTest, ExecFetchesTheFileUnderItsOwnNameIntoAPrivateFolder) {
    const struct {
        const char* what;
        bool recu;
        const char* local;  // a file in the local folder; "" none
    } cases[] = {{"plain", false, ""}, {"receive unique, the same name here", true, "-dash.pdf"}};
    // The second case has a file of the same name in the local folder with receive-unique on. If
    // the name were checked there, the fetched file would become "-dash.pdf.000".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_options.recu = c.recu;
        if (*c.local) WriteFile(Path(c.local), "mine");
        fixtures::ScriptedFtpServer server({
            Send("220 ready"),
            Expect("TYPE I", "200 ok"),
            Expect("PASV").Pasv(),
            Expect("RETR -dash.pdf", "150 here it comes").SendData("%PDF"),
        });
        session_.state.type_in_use = 'A';
        Connect(server);
        FillList(kIdRemoteFiles, {"-dash.pdf"}, {0});

        Command(9046);

        EXPECT_TRUE(server.Completed());
        std::string fetched;
        // The folder's name is not known beforehand, so the path is read from the history.
        // "receiving -dash.pdf as " has 23 characters, and the rest of the line is the path.
        for (int i = 0; i < MessageCount(); ++i)
            if (MessageLine(i).rfind("receiving -dash.pdf as ", 0) == 0) fetched = MessageLine(i).substr(23);
        // Ends the test if no such line was found, because the checks below need a real path.
        ASSERT_NE(fetched, "");
        const fs::path folder = fs::path(fetched).parent_path();
        EXPECT_EQ(fs::path(fetched).filename(), "-dash.pdf");
        EXPECT_EQ(folder.filename().string().rfind("txt", 0), 0u);
        EXPECT_EQ(ReadFile(fetched), "%PDF");
        struct stat st {};
        ASSERT_EQ(stat(folder.c_str(), &st), 0);
        // The mask 077 covers the rights of group and others; none may be set, so the folder is
        // open to its owner alone.
        EXPECT_EQ(st.st_mode & 077, 0u);
        // The user's own file of that name must be untouched by the fetch.
        if (*c.local) { EXPECT_EQ(ReadFile(Path(c.local)), "mine"); }
        // With no program for the extension the user is asked for one.
        const auto opened = platform_.OpenedDialogs();
        EXPECT_NE(std::find(opened.begin(), opened.end(), "DLG_ASSOCIATE"), opened.end());
        // The folder is still there after the command, so the test clears it away itself.
        fs::remove_all(folder);
        ClearMessageHistory();
        session_.state.ctrl_skt = CloseSocket(session_, session_.state.ctrl_skt);
    }
}

// What the status dialog showed each time a transfer opened it for a file.
class StatusWatchingSeam : public transfer_test::CountingSeam {
public:
    // Both references are kept, so the platform and the session must outlive the seam.
    StatusWatchingSeam(gui::memory::MemoryPlatform& platform, const Session& session)
        : platform_(platform), session_(session) {}
    // The inherited call runs first, since it opens or updates the dialog that is then read. Every
    // call adds one entry to each list, even when there is no dialog, so the same index in all
    // three means the same file.
    bool OpenStatusDialog(Session& session, const StatusFile& file) override {
        const bool open = CountingSeam::OpenStatusDialog(session, file);
        MemoryDialog* dlg = platform_.Modeless("DLG_ABORT");
        shown.push_back(dlg ? dlg->GetText(kIdStatusText) : "no dialog");
        sizes.push_back(session_.state.expected_size);
        // The bar counts as shown when its control has a paint function.
        bars.push_back(dlg && dlg->State(kIdStatusBar).paint != nullptr);
        return open;
    }

    std::vector<std::string> shown;
    std::vector<int64_t> sizes;
    std::vector<bool> bars;

private:
    gui::memory::MemoryPlatform& platform_;
    const Session& session_;
};

struct SeriesCase {
    const char* name;
    int command;
    // The names differ in length, which gives each upload a different size to check.
    std::vector<std::string> files;
};

class StatusSeriesTest : public TransferDriverTest, public testing::WithParamInterface<SeriesCase> {};

TEST_P(StatusSeriesTest, OneStatusDialogShowsEveryFileOfTheTransferWithItsNumber) {
    const SeriesCase& c = GetParam();
    const bool send = c.command == kIdSend;
    std::vector<fixtures::Step> script{Send("220 ready"), Expect("TYPE I", "200 ok")};
    std::vector<int> all;
    for (const std::string& f : c.files) {
        script.push_back(Expect("PASV").Pasv());
        if (send) {
            // The added "!" makes each file one byte longer than its name, so the sizes below can
            // be worked out from the names: "bb" holds 3 bytes.
            WriteFile(Path(f), f + "!");
            script.push_back(Expect("STOR " + f, "150 send it").ReceiveData());
        } else {
            script.push_back(Expect("RETR " + f, "150 here it comes").SendData(f + "!"));
        }
        // The size is read before the element is added, so this fills in 0, 1, 2 and selects every
        // row.
        all.push_back(static_cast<int>(all.size()));
    }
    fixtures::ScriptedFtpServer server(script);
    StatusWatchingSeam watch(platform_, session_);
    // The watching seam takes the place of the fixture's seam_ in both roles, so the calls of this
    // transfer arrive here.
    InstallReports(&watch);
    InstallQuestions(&watch);
    Connect(server);
    FillList(send ? kIdLocalFiles : kIdRemoteFiles, c.files, all);

    Command(c.command);

    EXPECT_TRUE(server.Completed());
    std::vector<std::string> expected;
    const size_t n = c.files.size();
    for (size_t i = 0; i < n; ++i) {
        // An upload has a text of its own, while a download shows the server's reply. For "bb" as
        // the second of three sent files the whole text is "Sending BINARY file bb (3 bytes)" and,
        // on a second line, "(2 of 3)". A single file gets no number line.
        std::string text = send ? "Sending BINARY file " + c.files[i] + " (" +
                                      std::to_string(c.files[i].size() + 1) + " bytes)"
                                : "150 here it comes";
        if (n > 1) text += "\n(" + std::to_string(i + 1) + " of " + std::to_string(n) + ")";
        expected.push_back(text);
    }
    EXPECT_EQ(watch.shown, expected);
    if (send) {
        // An upload's size is its file's, as its status text says.
        std::vector<int64_t> sizes;
        for (const std::string& f : c.files) sizes.push_back(static_cast<int64_t>(f.size() + 1));
        EXPECT_EQ(watch.sizes, sizes);
    }
    const auto opened = platform_.OpenedDialogs();
    // OpenStatusDialog is called once per file, yet the dialog is opened just once: later files
    // reuse the one already on screen.
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "DLG_ABORT"), 1);
    EXPECT_EQ(platform_.Modeless("DLG_ABORT"), nullptr) << "still open after the last file";
    for (size_t i = 0; i < n; ++i) {
        // The history numbers a single file too, as "(1 of 1)", though the dialog leaves that line
        // out.
        const std::string number = " (" + std::to_string(i + 1) + " of " + std::to_string(n) + ")";
        EXPECT_EQ(
            HistoryLinesWith((send ? "sending " : "receiving ") + c.files[i] + " as " + c.files[i] + number),
            1);
    }
}

INSTANTIATE_TEST_SUITE_P(Transfers, StatusSeriesTest,
                         testing::Values(SeriesCase{"three_received", kIdReceive, {"a", "bb", "ccc"}},
                                         SeriesCase{"three_sent", kIdSend, {"a", "bb", "ccc"}},
                                         SeriesCase{"one_received", kIdReceive, {"only"}}),
                         [](const testing::TestParamInfo<SeriesCase>& info) { return info.param.name; });

// Many servers announce no size in the reply to RETR: the size the listing
// shows for the selected entry gives the bar its 100 %.
TEST_F(TransferDriverTest, TheProgressTakesTheListedSizeWhenTheReplyHasNone) {
    // The replies for a and c announce no size, and the one for b announces 4 bytes.
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("RETR a", "150 here it comes").SendData("alpha"),
        Expect("PASV").Pasv(),
        Expect("RETR b", "150 Opening BINARY mode data connection for b (4 bytes)").SendData("beta"),
        Expect("PASV").Pasv(),
        Expect("RETR c", "150 here it comes").SendData("gamma"),
    });
    const std::string saved = session_.listing_file;
    // The session is pointed at a listing written here, whose lines for a, b and c match the rows
    // selected below. The old path is put back right after the command.
    session_.listing_file = Path("listing").string();
    WriteFile(Path("listing"),
              "-rw-r--r--   1 ftp      ftp             5 Mar  3 12:30 a\r\n"
              "-rw-r--r--   1 ftp      ftp           999 Mar  3 12:30 b\r\n"
              "drwxr-xr-x   2 ftp      ftp          4096 Mar  3 12:30 c\r\n");
    StatusWatchingSeam watch(platform_, session_);
    InstallReports(&watch);
    InstallQuestions(&watch);
    Connect(server);
    FillList(kIdRemoteFiles, {"a", "b", "c"}, {0, 1, 2});

    Command(kIdReceive);
    session_.listing_file = saved;

    EXPECT_TRUE(server.Completed());
    // The reply's own size comes first; a folder's line gives none.
    EXPECT_EQ(watch.sizes, (std::vector<int64_t>{5, 4, 0}));
    // Without a size there is nothing to measure against, so c gets no bar.
    EXPECT_EQ(watch.bars, (std::vector<bool>{true, true, false}));
    // The missing size affects the progress alone; the file itself still arrives.
    EXPECT_EQ(ReadFile(Path("c")), "gamma");
}

}  // namespace
