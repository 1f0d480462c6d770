/*
 * Drives the main window against a real FTP server: receiving and sending selected files,
 * cancelling, quitting in mid-transfer and dropping files from a file manager. The fixture logs in
 * over session_ on the test's own thread, then the tests click the window's buttons and pump its
 * events while a worker does the transfer. Results are read from the files on both sides, the
 * message history and the lists. The suite runs once for each kind of server, with passive data
 * connections for one and active ones for the other. The worker has to be stopped before the
 * sockets, the seam and the server go.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "common/message_log.h"
#include "common/worker_busy.h"
#include "fixtures/real_ftp_server.h"
#include "fixtures/remote_files.h"
#include "listing/entry_name.h"
#include "platform/gui/qt/qt_log_window.h"
#include "platform/net/blocking_wait.h"
#include "qt_fixture.h"
#include "session/control_connection.h"
#include "session/remote_commands.h"
#include "session/engine_questions.h"
#include "session/engine_reports.h"
#include "session/session.h"
#include "transfer/transfer_worker.h"
#include "ui/connect_command.h"
#include "ui/control_table.h"
#include "ui/main_window.h"
#include "ui/main_window_seam.h"
#include "ui/update_buttons.h"

namespace {

namespace fs = std::filesystem;
using fixtures::RealServerKind;

// A file that cannot be opened reads as an empty string, so a missing file fails a comparison with
// real content instead of raising an error of its own.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same seed gives the same bytes on each run, since the standard fixes the output of mt19937.
// Each 32-bit value is cut to its low byte, so zero bytes and line ends turn up in the data and
// would show a transfer that is not binary. Files in one test take different seeds, so content
// swapped between them does not compare equal.
std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
}

// Matches any part of a line and looks from the newest message back. Text left from an earlier
// step counts too, unless the history was cleared in between.
bool HistoryHas(const std::string& text) {
    for (int i = MessageCount() - 1; i >= 0; --i)
        if (MessageLine(i).find(text) != std::string::npos) return true;
    return false;
}

// The files the demo server offers at its top, as the sample tree makes
// them: text with CR LF-free lines, a picture-sized binary, random data.
std::vector<std::pair<std::string, std::string>> DemoFiles() {
    std::string changes;
    for (int n = 1; n <= 200; ++n)
        changes += std::to_string(n) + ". Line " + std::to_string(n) + " of a plain text file.\n";
    return {
        {"README.txt", "Welcome to the Tarnwick demo server.\n\nEverything here can be read.\n"},
        {"changes.txt", changes},
        {"gradient.png", RandomBytes(9000, 1)},
        {"random.bin", RandomBytes(256 * 1024, 2)},
    };
}

// Holds a logged-in session and a shown main window for one kind of server. The tests use session_
// directly only while no transfer is running.
class TransferRealServerTest : public QtTest, public testing::WithParamInterface<RealServerKind> {
protected:
    // A failed ASSERT in here skips the test body but not TearDown, which therefore also has to
    // cope with a login that stopped half way.
    void SetUp() override {
        QtTest::SetUp();
        server_ = fixtures::StartRealFtpServer(GetParam());
        g_options.timeout_tick_ms = 5000;
        session_.profile.timeout = 30;
        // One server takes the data connections passively, the other actively.
        session_.profile.passive = GetParam() == RealServerKind::Pyftpdlib;
        // A host name longer than the field is cut, and the field is terminated in either case.
        std::snprintf(session_.profile.host, sizeof session_.profile.host, "%s", server_->host());
        ClearMessageHistory();
        // The hook and both seam pointers are set before the window is made and the connection
        // opened, so that waits and reports from the login already go through them. They are
        // global and outlive the fixture, so TearDown takes them back.
        net::SetBlockingHook(BlockingHook);
        InstallReports(&seam_);
        InstallQuestions(&seam_);
        gui::Window* w = platform_->CreateMainWindow(WndProc, "Tarnwick", {10, 10, 640, 480});
        w->ShowWindow(gui::ShowState::Normal);
        QApplication::processEvents();

        // The login is done step by step and checked by reply class, the first digit of the code:
        // 2 for the greeting, 3 when the server wants a password after USER, 2 once PASS is
        // accepted.
        session_.state.ctrl_skt = ConnectHost(session_, server_->host(), server_->port(), "tcp");
        ASSERT_GE(session_.state.ctrl_skt, 0);
        ASSERT_EQ(ReadReply(session_, session_.state.ctrl_skt), 2);
        ASSERT_EQ(SendCommand(session_, session_.state.ctrl_skt, "USER %s", server_->user().c_str()), 3);
        ASSERT_EQ(SendCommand(session_, session_.state.ctrl_skt, "PASS %s", server_->password().c_str()), 2);
        // Set by hand, because the login above went through the session calls and not through the
        // window's connect command. UpdateButtons has to come after it.
        session_.state.connected = true;
        // As after a connect: the transfer buttons are usable now.
        UpdateButtons(*platform_->MainQtWindow());
    }
    void TearDown() override {
        // The history is printed before anything is torn down, so it ends with what the test
        // itself caused.
        if (HasFailure())
            for (int i = 0; i < MessageCount(); ++i)
                std::fprintf(stderr, "  log: %s\n", MessageLine(i).c_str());
        // The order matters: the worker ends first, while the sockets, the seam and the hook it
        // may be using still exist. The server goes after the session's sockets are closed, and
        // the busy mark is cleared last so that it does not leak into the next test.
        StopTransferWorker();
        CloseSessionSockets();
        InstallReports(nullptr);
        InstallQuestions(nullptr);
        net::SetBlockingHook(nullptr);
        QtTest::TearDown();
        server_.reset();
        SetWorkerBusy(false);
    }

    gui::ListBox& List(int id) { return *platform_->MainQtWindow()->List(id); }

    // Fills a list with the given names and selects them all. Remote names go through the fixture,
    // which also gets the session and the directory list; other lists are simply refilled.
    void Select(int id, const std::vector<std::string>& names) {
        gui::ListBox& list = List(id);
        if (id == kIdRemoteFiles) {
            fixtures::ShowRemoteFiles(session_, {&List(kIdRemoteDirs), &list, 4}, names);
        } else {
            list.ResetContent();
            for (const std::string& n : names) list.AddString(n);
        }
        // Index -1 stands for every entry of the list.
        list.SetSel(-1, true);
    }

    // Selects the entries of a list the program filled, by their names.
    void SelectListed(int id, const std::vector<std::string>& names) {
        // Starts from an empty selection, then looks up each name through EntryName and not by the
        // row's text. If a name is listed twice the last row wins. The ASSERT leaves only this
        // helper, so the test goes on with the names selected so far.
        gui::ListBox& list = List(id);
        list.SetSel(-1, false);
        for (const std::string& n : names) {
            int found = -1;
            for (int i = 0; i < list.GetCount(); ++i)
                if (EntryName(&list, i) == n) found = i;
            ASSERT_GE(found, 0) << n << " is not listed";
            list.SetSel(found, true);
        }
    }

    // For commands that are finished when click() and one round of events are over; nothing here
    // waits for a worker, which is what Press is for.
    void Click(int id) {
        auto* button = qobject_cast<QPushButton*>(platform_->MainQtWindow()->Widget(id));
        ASSERT_NE(button, nullptr);
        button->click();
        QApplication::processEvents();
    }

    // Presses a button of the main window and keeps the window's events
    // flowing until the transfer it started has ended; during it, during()
    // may act as the user.
    void Press(int id, const std::function<void()>& during = {}) {
        // The cast gives null both for an id without a widget and for a widget that is no push
        // button, and the next line stops the helper on either.
        auto* button = qobject_cast<QPushButton*>(platform_->MainQtWindow()->Widget(id));
        ASSERT_NE(button, nullptr);
        button->click();
        // The button's command starts the worker before click() returns. A
        // short transfer may end within one call to processEvents (the
        // worker's calls to the window keep it busy), so a worker seen
        // only by polling could be missed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // Once true this stays true, so the loop ends at the first moment when a worker was seen
        // and none is running any more. If none is ever seen, the loop runs to the 120 second
        // deadline and the check below it fails.
        bool started = TransferWorkerRunning();
        while (!(started && !TransferWorkerRunning()) && std::chrono::steady_clock::now() < deadline) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            started = started || TransferWorkerRunning();
            // Called on every turn, also on the one in which the worker has just ended, so a
            // callback that must act once keeps its own flag.
            if (during) during();
        }
        EXPECT_TRUE(started && !TransferWorkerRunning()) << "the transfer did not start and end";
        // Called on the deadline path too, so no worker is left running into the rest of the test.
        StopTransferWorker();
        QApplication::processEvents();
    }

    MainWindowSeam seam_;
    std::unique_ptr<fixtures::RealFtpServer> server_;
};

// A round trip: the files are put on the server, received into the local folder, then sent from
// there to another remote folder. The second half sends what the first half wrote, so an error in
// receiving shows up in both.
TEST_P(TransferRealServerTest, SelectedFilesGoBothWaysByteForByte) {
    const auto files = DemoFiles();
    std::vector<std::string> names;
    server_->MakeDir("demo");
    for (const auto& [name, content] : files) {
        server_->PutFile("demo/" + name, content);
        names.push_back(name);
    }
    ASSERT_EQ(ChangeDir(session_, session_.state.ctrl_skt, "/demo"), 2);

    // The lists as the program fills them: the remote ReList, and the local
    // lists rebuilt after the receive.
    Click(kIdRemoteReList);
    SelectListed(kIdRemoteFiles, names);
    Press(kIdReceive);

    // Compared inside EXPECT_TRUE so that a mismatch prints the file's name and not 256 KB of
    // random bytes.
    for (const auto& [name, content] : files) EXPECT_TRUE(ReadAll(fs::path(dir_) / name) == content) << name;
    EXPECT_FALSE(WorkerBusy());

    // Rebuilt from the folder: each received file once, not also as the
    // entry added while it arrived, and no transfer log among them.
    EXPECT_EQ(List(kIdLocalFiles).GetCount(), static_cast<int>(names.size()));
    ASSERT_EQ(ChangeDir(session_, session_.state.ctrl_skt, "/upload"), 2);
    SelectListed(kIdLocalFiles, names);
    Press(kIdSend);

    for (const auto& [name, content] : files)
        EXPECT_TRUE(server_->ReadFile("upload/" + name) == content) << name;
    const std::string log = ReadAll(fs::path(dir_) / "xdg/tarnwick/TARNWICK.LOG");
    // One line for each file each way: four received and four sent make 8.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 8) << log;
}

// Counts the status dialogs that were shown.
class StatusDialogShows : public QObject {
public:
    int shown = 0;

protected:
    // Installed on the application object, so it sees the events of the other objects as well and
    // picks the dialog by its object name. Returning false lets each event go on to its receiver.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->objectName() == "DLG_ABORT") ++shown;
        return false;
    }
};

TEST_P(TransferRealServerTest, SeveralFilesShowOneStatusDialogAndEveryMessageInTheLogWindow) {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"one.txt", "first\n"}, {"two.bin", RandomBytes(9000, 7)}, {"three.bin", RandomBytes(70000, 8)}};
    std::vector<std::string> names;
    server_->MakeDir("several");
    for (const auto& [name, content] : files) {
        server_->PutFile("several/" + name, content);
        names.push_back(name);
    }
    ASSERT_EQ(ChangeDir(session_, session_.state.ctrl_skt, "/several"), 2);
    Click(kIdRemoteReList);
    SelectListed(kIdRemoteFiles, names);
    // Cleared before the log window opens, so that the window and the history can be compared line
    // for line from the same start.
    ClearMessageHistory();
    SetLogWindowFactory(gui::qt::MakeLogWindow);
    ShowLogWindow();
    QPlainTextEdit* log = nullptr;
    // The log window is found by its object name among the top-level windows, and its text field
    // as a child of that window.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "TARNWICKDBWNDC") log = top->findChild<QPlainTextEdit*>();
    ASSERT_NE(log, nullptr);
    StatusDialogShows shows;
    // Installed just before the receive and removed right after it, so only dialogs shown during
    // the transfer are counted.
    qApp->installEventFilter(&shows);

    Press(kIdReceive);
    qApp->removeEventFilter(&shows);

    for (const auto& [name, content] : files) EXPECT_TRUE(ReadAll(fs::path(dir_) / name) == content) << name;
    EXPECT_EQ(shows.shown, 1);
    // The history holds every message of the transfer, which the window
    // got without the worker waiting for it.
    ASSERT_LT(MessageCount(), 60);
    QString expected;
    // Every line ends in a line feed, the last one included, so the window's text has to end in
    // one too.
    for (int i = 0; i < MessageCount(); ++i) expected += QString::fromStdString(MessageLine(i)) + "\n";
    // The window may still have lines to take in when the worker has ended, so events are handled
    // until the texts agree or the wait gives up.
    EXPECT_TRUE(ProcessEventsUntil([&] { return log->toPlainText() == expected; }))
        << log->toPlainText().toStdString() << "\nexpected:\n"
        << expected.toStdString();
    EXPECT_EQ(expected.count("Received "), 3);
}

TEST_P(TransferRealServerTest, ACancelledDownloadKeepsTheFilesDoneAndLeavesNoPartialFile) {
    const std::string first = RandomBytes(100000, 3);
    // 96 MiB, or 100663296 bytes, so that the transfer is still likely to be running when the
    // Cancel is clicked.
    const std::string second = RandomBytes(96 * 1024 * 1024, 4);
    server_->MakeDir("big");
    server_->PutFile("big/first.bin", first);
    server_->PutFile("big/second.bin", second);
    server_->PutFile("big/third.bin", "third");
    ASSERT_EQ(ChangeDir(session_, session_.state.ctrl_skt, "/big"), 2);
    Select(kIdRemoteFiles, {"first.bin", "second.bin", "third.bin"});

    bool cancelled = false;
    Press(kIdReceive, [&] {
        // RETR for the second file in the history means the first one is finished. The flag keeps
        // the button from being clicked again on later turns.
        if (!cancelled && HistoryHas("RETR second.bin")) {
            qobject_cast<QPushButton*>(platform_->MainQtWindow()->Widget(kIdCancelButton))->click();
            cancelled = true;
        }
    });

    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(ReadAll(fs::path(dir_) / "first.bin") == first);
    // The second file is either whole (the Cancel came after its data) or
    // not there at all; the third is never asked for.
    std::vector<std::string> left;
    // Lists what the transfer left in the local folder, leaving out the program's own TARNWICK.
    // files and the xdg folder.
    for (const auto& e : fs::directory_iterator(dir_))
        if (e.path().filename().string().rfind("TARNWICK.", 0) != 0 && e.path().filename() != "xdg")
            left.push_back(e.path().filename().string());
    // A directory iterator gives no fixed order; sorted, first.bin comes before second.bin, so
    // left[1] can be tested by name.
    std::sort(left.begin(), left.end());
    if (left.size() == 2 && left[1] == "second.bin")
        EXPECT_TRUE(ReadAll(fs::path(dir_) / "second.bin") == second);
    else
        EXPECT_EQ(left, std::vector<std::string>{"first.bin"});
    EXPECT_FALSE(HistoryHas("RETR third.bin"));
    EXPECT_FALSE(WorkerBusy());
}

TEST_P(TransferRealServerTest, QuitDuringADownloadStopsTheWorkerBeforeTheWindowCloses) {
    server_->MakeDir("big");
    server_->PutFile("big/first.bin", "first");
    server_->PutFile("big/second.bin", RandomBytes(96 * 1024 * 1024, 6));
    server_->PutFile("big/third.bin", "third");
    ASSERT_EQ(ChangeDir(session_, session_.state.ctrl_skt, "/big"), 2);
    Select(kIdRemoteFiles, {"first.bin", "second.bin", "third.bin"});

    bool quit = false;
    Press(kIdReceive, [&] {
        if (!quit && HistoryHas("RETR second.bin")) {
            // The click comes from inside Press, so the quit has to stop a worker that is in the
            // middle of the second file. Press then sees that worker end in the usual way.
            qobject_cast<QPushButton*>(platform_->MainQtWindow()->Widget(kIdQuit))->click();
            quit = true;
        }
    });

    ASSERT_TRUE(quit);
    EXPECT_TRUE(HistoryHas("Aborting thread."));
    // -1 marks a closed control connection: quitting ends the session as well as the transfer.
    EXPECT_EQ(session_.state.ctrl_skt, -1);
    EXPECT_FALSE(platform_->MainQtWindow()->isVisible());
    EXPECT_FALSE(HistoryHas("RETR third.bin"));
    EXPECT_FALSE(fs::exists(fs::path(dir_) / "third.bin"));
}

TEST_P(TransferRealServerTest, FilesDroppedFromAFileManagerAreSentUnderTheirOwnNames) {
    const fs::path folder = fs::path(dir_) / "Desktop";
    fs::create_directory(folder);
    const std::string report = RandomBytes(5000, 5);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the drop reads it.
    std::ofstream(folder / "Report.TXT", std::ios::binary) << report;
    std::ofstream(folder / "notes.md", std::ios::binary) << "# notes\n";
    ASSERT_EQ(ChangeDir(session_, session_.state.ctrl_skt, "/upload"), 2);

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString((folder / "Report.TXT").string())),
                  QUrl::fromLocalFile(QString::fromStdString((folder / "notes.md").string()))});
    // As the window system delivers a drag from a file manager: the drag
    // enters, moves and is dropped.
    QWidget* window = platform_->MainQtWindow();
    // sendEvent delivers at once and returns when the window has handled the event, so the mime
    // data may live on the stack. An enter that is not accepted ends the test here, before the
    // move and the drop.
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(QPoint(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // No worker is waited for, unlike in Press: the server is checked after the drop and one round
    // of events, so both files have to be there by then.
    QApplication::sendEvent(window, &drop);
    QApplication::processEvents();

    EXPECT_TRUE(server_->ReadFile("upload/Report.TXT") == report);
    EXPECT_EQ(server_->ReadFile("upload/notes.md"), "# notes\n");
    // The full local path appears beside the bare name sent to the server, with the capitals of
    // Report.TXT kept. "1 of 2" also shows that the files go in the order of the URLs.
    EXPECT_TRUE(HistoryHas("sending " + (folder / "Report.TXT").string() + " as Report.TXT (1 of 2)"));
}

INSTANTIATE_TEST_SUITE_P(Servers, TransferRealServerTest,
                         testing::Values(RealServerKind::Pyftpdlib, RealServerKind::Vsftpd),
                         [](const testing::TestParamInfo<RealServerKind>& info) {
                             // The name becomes part of the test's name, so it must differ for
                             // each server and hold only characters that googletest allows there.
                             return fixtures::RealServerName(info.param);
                         });

}  // namespace
