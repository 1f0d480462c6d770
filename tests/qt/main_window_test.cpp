/*
 * Drives the main window through the Qt platform and checks what reaches its widgets: control
 * places, prompts, the remote directory button, message lines and the scroll bar. A modal dialog
 * blocks the call that opens it, so the code that answers it is queued on a zero timer beforehand
 * and runs in the dialog's own event loop. Prompts and messages also come from worker threads, and
 * their effect shows only once the UI thread handles events.
 */
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "common/message_log.h"
#include "platform/gui/qt/qt_log_window.h"
#include "qt_fixture.h"
#include "session/session.h"
#include "ui/control_table.h"
#include "ui/main_window.h"
#include "ui/main_window_seam.h"
#include "ui/prompts.h"
#include "ui/update_buttons.h"

namespace {

MainWindowSeam g_window_seam;

// Answers the next modal dialog on the UI thread: types into its first
// line edit and presses the button labelled "Ok".
void AnswerNextDialog(const QString& text) {
    // Queued before the dialog exists: the caller then opens it and blocks, and the timer fires
    // from the dialog's loop.
    QTimer::singleShot(0, [text] {
        QWidget* dlg = QApplication::activeModalWidget();
        if (!dlg) return AnswerNextDialog(text);
        QLineEdit* edit = dlg->findChild<QLineEdit*>();
        // A failure here leaves only the lambda, with the dialog still open; the fixture's prompt
        // watch cancels it after its time limit.
        ASSERT_NE(edit, nullptr);
        // Selecting first makes the insert replace a preset text: "start" becomes "typed here"
        // instead of being joined to it.
        edit->selectAll();
        edit->insert(text);
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
            if (b->text() == "Ok") b->click();
    });
}

TEST_F(QtTest, MainWindowControlsMatchTheLayout) {
    for (bool alternate : {false, true}) {
        g_options.layout = alternate;
        g_layout = MainLayout{};
        RemoveSessionTempFiles(session_);  // the window before this one is never closed
        gui::Window* w = platform_->CreateMainWindow(WndProc, "Tarnwick", {10, 10, 500, 440});
        w->ShowWindow(gui::ShowState::Normal);
        // The window is made at another size, 500 by 440, so the places checked below are the ones
        // taken after a resize.
        platform_->MainQtWindow()->resize(640, 480);
        QApplication::processEvents();
        ASSERT_EQ(w->ClientSize(), (gui::Size{640, 480}));
        MainLayout expected;
        expected.alternate = alternate;
        ComputeLayout(expected, platform_->DialogBaseUnits(), 640, 480);
        for (int row = 0; row < kControlCount; ++row) {
            gui::Rect want = expected.place[row];
            // A computed size below zero counts as zero, since a widget cannot have a negative
            // one: -5 would be expected as 0.
            want.width = std::max(0, want.width);
            want.height = std::max(0, want.height);
            gui::Rect got = w->ControlRect(ControlKey(row));
            EXPECT_EQ(got.x, want.x) << row;
            EXPECT_EQ(got.y, want.y) << row;
            EXPECT_EQ(got.width, want.width) << row;
            // A combo box is as high as its text field; its rectangle's
            // height is that of the dropped list.
            if (kControlTable[row].kind == gui::ControlKind::ComboBox)
                EXPECT_LE(got.height, want.height) << row;
            else
                EXPECT_EQ(got.height, want.height) << row;
        }
        EXPECT_EQ(w->GetText(kIdSend), alternate ? "Send" : "=>>");
    }
}

TEST_F(QtTest, APromptIsTypedIntoAndAnswered) {
    AnswerNextDialog("typed here");
    char buffer[80] = "start";
    EXPECT_EQ(PromptLine(buffer, sizeof buffer, "Enter local file name:"), 1);
    EXPECT_STREQ(buffer, "typed here");
}

TEST_F(QtTest, APromptFromAWorkerThreadRunsOnTheUiThread) {
    AnswerNextDialog("from worker");
    char buffer[80] = "";
    int result = -1;
    QEventLoop loop;
    std::thread worker([&] {
        result = PromptPassword(buffer, sizeof buffer, "Need a password:");
        gui::GetPlatform().PostToUiThread([&] { loop.quit(); }, 0);
    });
    // The UI thread has to run events before the join: joining first would block it while the
    // worker waits for its prompt to be answered.
    loop.exec();
    worker.join();
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(buffer, "from worker");
}

// After a listing nothing is selected in the remote directory list; its
// first entry is the current one, so RmDir is there to ask for a name.
TEST_F(QtTest, RemoteRmDirWithNothingSelectedAsksForTheDirectory) {
    InstallReports(&g_window_seam);
    InstallQuestions(&g_window_seam);
    gui::Window* w = platform_->CreateMainWindow(WndProc, "Tarnwick", {10, 10, 640, 480});
    w->ShowWindow(gui::ShowState::Normal);
    QApplication::processEvents();
    session_.state.connected = true;
    session_.state.can_rmd = true;
    gui::ListBox& dirs = *w->List(kIdRemoteDirs);
    dirs.BeginBatch();
    for (const char* name : {"..", "sub"}) dirs.AddString(name);
    dirs.EndBatch();
    UpdateButtons(*w);
    auto* rmdir = qobject_cast<QPushButton*>(platform_->MainQtWindow()->Widget(kIdRemoteRmDir));
    ASSERT_NE(rmdir, nullptr);
    const bool enabled = rmdir->isEnabled();
    EXPECT_TRUE(enabled);
    // Clicking a disabled button does nothing, so no dialog would come and cancel_prompt would go
    // on queueing itself after the locals it refers to are gone.
    if (enabled) {
        QString asked;
        std::function<void()> cancel_prompt = [&] {
            QWidget* dlg = QApplication::activeModalWidget();
            if (!dlg) return QTimer::singleShot(0, cancel_prompt);
            for (QLabel* l : dlg->findChildren<QLabel*>()) asked += l->text();
            for (QPushButton* b : dlg->findChildren<QPushButton*>())
                if (b->text() == "Cancel") b->click();
        };
        QTimer::singleShot(0, cancel_prompt);
        rmdir->click();
        EXPECT_EQ(asked, "Enter remote directory name:");
    }
    session_.state.connected = false;
    session_.state.can_rmd = false;
    InstallReports(nullptr);
    InstallQuestions(nullptr);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Returning false passes the event on, so the widget still paints while it is being counted.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

TEST_F(QtTest, MessagesAreShownInOrderManyAtATimeAndNeverKeepAWorkerWaiting) {
    ClearMessageHistory();
    SetLogWindowFactory(gui::qt::MakeLogWindow);
    gui::Window* w = platform_->CreateMainWindow(WndProc, "Tarnwick", {10, 10, 640, 480});
    w->ShowWindow(gui::ShowState::Normal);
    ShowLogWindow();
    QApplication::processEvents();
    QPlainTextEdit* log = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "TARNWICKDBWNDC") log = top->findChild<QPlainTextEdit*>();
    ASSERT_NE(log, nullptr);
    PaintCounter upper, lower;
    // Installed after the events above are handled, so the paints of the window's opening are left
    // out of the count.
    platform_->MainQtWindow()->Widget(kKeyMessageLine1)->installEventFilter(&upper);
    platform_->MainQtWindow()->Widget(kKeyMessageLine2)->installEventFilter(&lower);

    QString expected;
    for (int n = 0; n < 100; ++n) {
        LogMessage(("window " + std::to_string(n)).c_str());
        expected += QString("window %1\n").arg(n);
    }
    // The worker logs while the UI thread handles nothing at all.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int n = 0; n < 100; ++n) LogMessage(("worker " + std::to_string(n)).c_str());
        done = true;
    });
    // Sleeps without running events, for 10000 rounds of 1 ms or until the worker is done; a
    // worker that needed the UI thread would still be waiting at the end.
    for (int waited = 0; !done && waited < 10000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Not an ASSERT: returning now would destroy a thread that is not yet joined, which ends the
    // program. The event handling below lets a waiting worker finish first.
    EXPECT_TRUE(done) << "the worker waits for the UI thread to show its messages";
    ProcessEventsUntil([&] { return done.load(); });
    worker.join();
    for (int n = 0; n < 100; ++n) expected += QString("worker %1\n").arg(n);

    EXPECT_TRUE(ProcessEventsUntil([&] { return log->toPlainText() == expected; }))
        << log->toPlainText().toStdString();
    EXPECT_EQ(w->GetText(kKeyMessageLine1), "worker 98");
    EXPECT_EQ(w->GetText(kKeyMessageLine2), "worker 99");
    // 200 messages, but only a few pictures of them.
    EXPECT_LE(upper.paints, 4);
    EXPECT_LE(lower.paints, 4);
}

TEST_F(QtTest, OnlyTheScrollBarsLineStepsMoveTheMessageArea) {
    ClearMessageHistory();
    platform_->CreateMainWindow(WndProc, "Tarnwick", {10, 10, 640, 480});
    for (int n = 0; n < 10; ++n) LogMessage(("line " + std::to_string(n)).c_str());
    auto* bar = qobject_cast<QScrollBar*>(platform_->MainQtWindow()->Widget(kKeyMessageScroll));
    ASSERT_NE(bar, nullptr);
    struct Case {
        QAbstractSlider::SliderAction action;
        // Expected change of MessageViewPosition(), 0 where the action must leave the view alone.
        int step;
    };
    // The step up comes first and the step down last, so that the view has a line below it to move
    // back to. From position p it goes to p - 1, stays there through the four middle cases and
    // returns to p.
    for (Case c :
         {Case{QAbstractSlider::SliderSingleStepSub, -1}, Case{QAbstractSlider::SliderPageStepSub, 0},
          Case{QAbstractSlider::SliderPageStepAdd, 0}, Case{QAbstractSlider::SliderToMinimum, 0},
          Case{QAbstractSlider::SliderToMaximum, 0}, Case{QAbstractSlider::SliderSingleStepAdd, 1}}) {
        SCOPED_TRACE(c.action);
        int before = MessageViewPosition();
        bar->triggerAction(c.action);
        EXPECT_EQ(MessageViewPosition(), before + c.step);
    }
}

}  // namespace
