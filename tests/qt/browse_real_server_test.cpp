/*
 * Runs the whole program against a real FTP server and drives it through its own windows: log in
 * by a stored profile, change directories, then make, rename and delete entries. RunTarnwick
 * blocks until the program quits, so the actions are laid down beforehand as a Script, whose timer
 * fires inside the program's event loops, including those of modal dialogs. Each step waits for a
 * visible state, checks it and triggers the next change. Results are checked both in the lists and
 * in the server's directory on disk.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/startup.h"
#include "common/stored_password.h"
#include "fixtures/logged_lines.h"
#include "fixtures/real_ftp_server.h"
#include "listing/entry_name.h"
#include "platform/gui/codes.h"
#include "platform/gui/qt/qt_dialog.h"
#include "qt_fixture.h"
#include "session/session.h"
#include "common/worker_busy.h"
#include "ui/command_ids.h"
#include "ui/connect_command.h"
#include "ui/control_table.h"
#include "common/message_log.h"

namespace {

using fixtures::RealServerKind;

// Steps run in order on the UI thread from inside whatever event loop runs,
// each once its condition holds; one that waits too long ends the run.
class Script {
public:
    // ready is polled again and again, so it should only look; act runs once. waiting_for serves
    // the failure message.
    struct Step {
        std::string waiting_for;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    // The timer starts at once but fires only when an event loop runs, so a Script can be built
    // before the program starts.
    explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        started_ = Clock::now();
        timer_.start(20);
    }
    // Empty as long as no step has waited too long.
    const std::string& failure() const { return failure_; }

private:
    using Clock = std::chrono::steady_clock;
    void Poll() {
        // An act may open a modal loop in which this timer keeps firing. Without the acting_ guard
        // the next step would start while the present one is still running.
        if (acting_ || next_ == steps_.size()) return;
        // The limit of 20 seconds is for one step and not for the whole run, as the clock restarts
        // after every act.
        if (Clock::now() - started_ > std::chrono::seconds(20)) {
            failure_ = "gave up waiting for " + steps_[next_].waiting_for;
            // Marks the script as finished, so later ticks do nothing.
            next_ = steps_.size();
            // The modal window has its own event loop, which must end before the exit request can
            // bring the program back to RunTarnwick. The 99 sets this end apart from a normal
            // quit.
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            QCoreApplication::exit(99);
            return;
        }
        if (!steps_[next_].ready()) return;
        acting_ = true;
        // next_ moves on before the act runs, so the index already names the following step.
        steps_[next_++].act();
        acting_ = false;
        started_ = Clock::now();
    }
    std::vector<Step> steps_;
    size_t next_ = 0;
    bool acting_ = false;
    Clock::time_point started_;
    std::string failure_;
    QTimer timer_;
};

QWidget* Modal(const char* name) {
    QWidget* modal = QApplication::activeModalWidget();
    // Gives nullptr for a modal window with another name, so a step does not act on the wrong
    // dialog.
    return modal && modal->objectName() == name ? modal : nullptr;
}

// Types the answer into the open one-line prompt and presses OK.
void Answer(const char* text) {
    auto* dlg = dynamic_cast<gui::qt::QtDialog*>(Modal("DLG_INPUT"));
    // Covers both no open prompt and a dialog of another type, since the cast gives null for
    // either.
    ASSERT_NE(dlg, nullptr);
    dlg->SetText(3020, text);
    qobject_cast<QPushButton*>(dlg->Widget(gui::kIdOk))->click();
}

QMessageBox* Confirmation() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Told apart from other message boxes by its title.
    return box && box->windowTitle() == "Verify Deletion" ? box : nullptr;
}

void PressYes() {
    // Call it only while the confirmation is open; the steps that use it wait for exactly that.
    // The button text includes the "&" of its shortcut.
    for (QAbstractButton* b : Confirmation()->buttons())
        if (b->text() == "&Yes") b->click();
}

int LineCount(const std::string& text) {
    int n = 0;
    // Adds 1 for each line equal to the text; a line that merely contains it does not count.
    for (const std::string& line : fixtures::LoggedLines()) n += line == text;
    return n;
}

class BrowseRealServerTest : public QtTest, public testing::WithParamInterface<RealServerKind> {
protected:
    void SetUp() override {
        QtTest::SetUp();
        g_options.timeout_tick_ms = 50;
        // The test counts logged LIST and MLSD lines, so lines from an earlier run must be gone.
        ClearMessageHistory();
    }
    void TearDown() override {
        // The session's sockets are closed while the platform of the base fixture still exists.
        CloseSessionSockets();
        QtTest::TearDown();
    }
    gui::Window& main() { return *gui::GetPlatform().MainWindow(); }
    gui::ListBox& list(int id) { return *main().List(id); }
    // Once no listing or command is under way: the lists are empty while a
    // listing is being fetched.
    bool Idle() const { return session_.state.busy == 0 && !WorkerBusy(); }
    // An item is found by its name, whatever else its row holds (LONGDIR
    // starts on).
    int Find(int id, const char* item) {
        for (int i = 0; i < list(id).GetCount(); ++i)
            if (EntryName(&list(id), i) == item) return i;
        return -1;
    }
    // Checks that the list exists first, because steps may ask before the main window has its
    // controls.
    bool Shows(int id, const char* item) { return main().List(id) && Find(id, item) >= 0; }
    bool Listed(int id, const char* item) { return Idle() && Shows(id, item); }
    // Idle matters most here: a list emptied for a refresh would otherwise pass for one from which
    // the item is gone.
    bool Unlisted(int id, const char* item) { return Idle() && !Shows(id, item); }
    // Selects the item alone, as a click does.
    void Pick(int id, const char* item) {
        gui::ListBox& l = list(id);
        const int at = Find(id, item);
        ASSERT_GE(at, 0) << item;
        if (l.IsMultiSelect()) {
            // An index of -1 means all rows. Clearing them first leaves the item as the only one
            // selected, and the caret follows as it would after a click.
            l.SetSel(-1, false);
            l.SetSel(at, true);
            l.SetCaretIndex(at);
        } else {
            l.SetCurSel(at);
        }
    }
    // Sent directly, so it suits actions that open no dialog; those that do go through Post.
    void Command(int id, int code = gui::kClicked) { gui::GetPlatform().SendCommand(id, code); }
    // A command that opens a prompt or a box: queued, so that the next step
    // can answer it from inside its modal loop.
    void Post(int id) { gui::GetPlatform().PostCommand(id, gui::kClicked); }
};

TEST_P(BrowseRealServerTest, BrowseAndChangeTheRemoteSide) {
    auto server = fixtures::StartRealFtpServer(GetParam());
    server->MakeDir("pub");
    server->PutFile("pub/readme.txt", "read me\n");
    server->PutFile("a.txt", "a\n");
    std::filesystem::create_directory(dir_ + "/localdir");
    std::ofstream(dir_ + "/localdir/here.txt") << "local\n";
    const std::string ini = dir_ + "/test.ini";
    // The profile carries all that the login needs, with the password in its stored form, so the
    // script only has to choose it. LOCDIR points to a directory with one known file, which shows
    // later that the profile was applied.
    std::ofstream(ini) << "[_config_]\nAUTOSTART=1\nMAILADDR=tester@example.org\n"
                       << "[Local]\nHOST=127.0.0.1\nUID=" << server->user()
                       << "\nPWD=" << EncodeStoredPassword(server->user(), server->password())
                       << "\nPORT=" << server->port() << "\nLOCDIR=" << dir_ << "/localdir\n";
    // The server's directory on disk, which lets the steps confirm a change without relying on the
    // program's own listing.
    const std::filesystem::path root = server->root();

    Script script({
        {"the Session Profile dialog",
         [] {
             QWidget* modal = QApplication::activeModalWidget();
             return modal && modal->objectName() == "DLG_HOST";
         },
         [] {
             auto* dlg = dynamic_cast<gui::qt::QtDialog*>(QApplication::activeModalWidget());
             auto* names = qobject_cast<QComboBox*>(dlg->Widget(105));
             const int at = names->findText("Local");
             // Setting the index in code does not emit activated, which Qt keeps for a choice by
             // the user, so the signal is emitted by hand.
             names->setCurrentIndex(at);
             emit names->activated(at);
             qobject_cast<QPushButton*>(dlg->Widget(gui::kIdOk))->click();
         }},
        {"the sample tree in the remote lists",
         [this] { return session_.state.connected && Listed(kIdRemoteFiles, "a.txt"); },
         [this] {
             for (int id : {934, 936, 944, 950}) EXPECT_TRUE(main().IsEnabled(id)) << id;
             EXPECT_TRUE(Shows(kIdRemoteDirs, "pub"));
             EXPECT_TRUE(Shows(kIdRemoteDirs, ".."));
             EXPECT_EQ(main().GetText(kIdRemotePath), "/");
             EXPECT_TRUE(Shows(kIdLocalFiles, "here.txt")) << "the profile's local directory";
             Pick(kIdRemoteDirs, "pub");
             // A double click on a directory enters it.
             Command(kIdRemoteDirs, gui::kDoubleClick);
         }},
        {"the subdirectory", [this] { return Listed(kIdRemoteFiles, "readme.txt"); },
         [this] {
             EXPECT_EQ(main().GetText(kIdRemotePath), "/pub");
             // Going up again must not fetch a listing: the top and pub cost one each, and the
             // next step still expects a total of 2.
             Pick(kIdRemoteDirs, "..");
             Command(kIdRemoteDirs, gui::kDoubleClick);
         }},
        {"the top again", [this] { return Listed(kIdRemoteFiles, "a.txt"); },
         [this] {
             // MLSD where the server offers it (pyftpdlib), LIST elsewhere.
             EXPECT_EQ(LineCount("LIST -rtaFl") + LineCount("MLSD"), 2) << "the top comes from the cache";
             // Leaves no remote directory selected when MkDir starts.
             list(kIdRemoteDirs).SetSel(-1, false);
             Post(kIdRemoteMkDir);
         }},
        {"the MkDir prompt", [] { return Modal("DLG_INPUT") != nullptr; }, [] { Answer("made"); }},
        {"the new directory listed", [this] { return Listed(kIdRemoteDirs, "made"); },
         [this, &root] {
             // By now the list shows the name; this confirms that the server really made the
             // directory.
             EXPECT_TRUE(std::filesystem::is_directory(root / "made"));
             Pick(kIdRemoteFiles, "a.txt");
             Post(kIdRemoteRename);
         }},
        {"the Rename prompt", [] { return Modal("DLG_INPUT") != nullptr; }, [] { Answer("renamed.txt"); }},
        {"the renamed file listed", [this] { return Listed(kIdRemoteFiles, "renamed.txt"); },
         [this, &root] {
             EXPECT_TRUE(std::filesystem::exists(root / "renamed.txt"));
             // The old name must be gone, so that a copy would not pass for a rename.
             EXPECT_FALSE(std::filesystem::exists(root / "a.txt"));
             Pick(kIdRemoteDirs, "made");
             Post(kIdRemoteRmDir);
         }},
        {"the RmDir confirmation", [] { return Confirmation() != nullptr; }, [] { PressYes(); }},
        {"the directory gone from the list", [this] { return Unlisted(kIdRemoteDirs, "made"); },
         [this, &root] {
             EXPECT_FALSE(std::filesystem::exists(root / "made"));
             Pick(kIdRemoteFiles, "renamed.txt");
             Post(kIdRemoteDelete);
         }},
        {"the Delete confirmation", [] { return Confirmation() != nullptr; }, [] { PressYes(); }},
        {"the file gone from the list", [this] { return Unlisted(kIdRemoteFiles, "renamed.txt"); },
         [this, &root] {
             EXPECT_FALSE(std::filesystem::exists(root / "renamed.txt"));
             // Quitting ends the event loop, and RunTarnwick returns with 0.
             Post(kIdQuit);
         }},
    });

    // Blocks until the program ends. All the steps above run inside this call.
    const int code = RunTarnwick(session_, "-i " + ini, false);
    std::string log;
    for (const std::string& line : fixtures::LoggedLines()) log += line + "\n";
    // Checked before the exit code, because it names the step that got stuck, and the message log
    // is printed with it.
    ASSERT_EQ(script.failure(), "") << log;
    EXPECT_EQ(code, 0);
}

// Runs the same script once for each server, with the server's name in the test name, since their
// listing commands differ.
INSTANTIATE_TEST_SUITE_P(Servers, BrowseRealServerTest,
                         testing::Values(RealServerKind::Pyftpdlib, RealServerKind::Vsftpd),
                         [](const auto& info) { return std::string(fixtures::RealServerName(info.param)); });

}  // namespace
