/*
 * Checks the message log window: what it shows on opening and as messages arrive, the ways to
 * close it, and how its text answers the mouse. The fixture installs the window factory and
 * creates a main window first, because the log takes its position from that window and the FTP
 * menu opens as its child. Tests open the log with ShowLogWindow, then look for the Qt window
 * among the visible top-level widgets. Where a test opens windows repeatedly, it flushes deferred
 * deletes between rounds.
 */
#include <fstream>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "common/message_log.h"
#include "platform/gui/qt/qt_log_window.h"
#include "qt_fixture.h"
#include "session/session.h"
#include "ui/main_window.h"

namespace {

class QtLogWindowTest : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        // The history outlives a single test, so lines logged by an earlier one would otherwise
        // turn up in the text compared here.
        ClearMessageHistory();
        SetLogWindowFactory(gui::qt::MakeLogWindow);
        main_ = platform_->CreateMainWindow(WndProc, "Tarnwick", {30, 50, 640, 480});
        main_->ShowWindow(gui::ShowState::Normal);
    }

    // The cast is unchecked, so this object name must belong to a QMainWindow and to no other kind
    // of widget.
    static QMainWindow* Window() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "TARNWICKDBWNDC" && w->isVisible()) return static_cast<QMainWindow*>(w);
        return nullptr;
    }
    // The text is compared with its "&" mnemonic marker included, so "&Save" matches and "Save"
    // gives null.
    static QAction* Item(QMainWindow* w, const char* text) {
        for (QAction* a : w->menuBar()->actions())
            if (a->text() == text) return a;
        return nullptr;
    }

    gui::Window* main_ = nullptr;
};

TEST_F(QtLogWindowTest, ShowsTheHistoryAndNewMessagesOverTheMainWindow) {
    // A message shown just now makes the next wait for the next frame: the
    // window opens while "220 ready" waits to be shown.
    LogMessage("shown just now");
    // Takes the first message out of the history, so the text expected at the end starts with "220
    // ready".
    ClearMessageHistory();
    LogMessage("220 ready");
    ShowLogWindow();
    QMainWindow* w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Message Log");
    gui::Rect main = main_->WindowRect();
    // The log sits 40 pixels below the main window's top, at full width and half height: a main
    // window at (30, 50) of 640 by 480 gives (30, 90) and 640 by 240.
    EXPECT_EQ(w->frameGeometry(), QRect(main.x, main.y + 40, main.width, main.height / 2));
    auto* text = w->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(text->textCursor().selectionStart(), 0);
    // The selection is measured against whatever text is there now, so the check holds whether or
    // not "220 ready" has been shown yet.
    EXPECT_EQ(text->textCursor().selectionEnd(), text->toPlainText().size());
    LogMessage("USER anonymous");
    EXPECT_TRUE(ProcessEventsUntil([&] { return text->toPlainText() == "220 ready\nUSER anonymous\n"; }))
        << text->toPlainText().toStdString();
    EXPECT_NE(Item(w, "&Save"), nullptr);
}

TEST_F(QtLogWindowTest, TheMenuAndTheCloseBoxCloseIt) {
    for (bool close_box : {false, true}) {
        SCOPED_TRACE(close_box);
        ShowLogWindow();
        QMainWindow* w = Window();
        ASSERT_NE(w, nullptr);
        if (close_box)
            w->close();
        else
            Item(w, "&Close")->trigger();
        EXPECT_FALSE(LogWindowOpen());
        // Runs any pending deleteLater at once, so the next round cannot find the old window.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Window(), nullptr);
    }
}

TEST_F(QtLogWindowTest, EscapeAndCtrlWCloseTheLogHelpAndViewerWindows) {
    std::ofstream("viewed.txt") << "text\n";
    // The anchor name 10 matches the topic number passed to ShowHelpTopic below.
    std::ofstream("TARNWICK.HLP") << "<html><body><a name=\"10\">Help</a></body></html>";
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    for (Case c :
         {Case{"escape", Qt::Key_Escape, Qt::NoModifier}, Case{"ctrl+w", Qt::Key_W, Qt::ControlModifier}}) {
        SCOPED_TRACE(c.name);
        // The key goes straight to the target, whatever has the focus, and is handled before
        // sendEvent returns, so the result can be checked on the next line. For the log the target
        // is the text widget, which must not swallow the key.
        auto press = [&](QWidget* target) {
            QKeyEvent e(QEvent::KeyPress, c.key, c.mods);
            QApplication::sendEvent(target, &e);
        };
        ShowLogWindow();
        ASSERT_NE(Window(), nullptr);
        press(Window()->findChild<QPlainTextEdit*>());
        EXPECT_FALSE(LogWindowOpen());

        ASSERT_TRUE(platform_->ViewTextFile("viewed.txt", "viewed.txt"));
        platform_->ShowHelpTopic("TARNWICK.HLP", 10);
        for (const char* title : {"viewed.txt", "Tarnwick Help"}) {
            QWidget* shown = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->windowTitle() == title && w->isVisible()) shown = w;
            ASSERT_NE(shown, nullptr) << title;
            press(shown);
            EXPECT_FALSE(shown->isVisible()) << title;
        }
        // Flushed only after the loop, because isVisible is still called on each window after the
        // key has closed it.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(QtLogWindowTest, TheTextOpensTheFtpMenuAndShowsTheWaitCursorWhileBusy) {
    ShowLogWindow();
    QWidget* view = Window()->findChild<QPlainTextEdit*>()->viewport();
    struct Case {
        QEvent::Type type;
        Qt::MouseButton button;
    };
    for (Case c : {Case{QEvent::MouseButtonRelease, Qt::RightButton},
                   Case{QEvent::MouseButtonDblClick, Qt::LeftButton}}) {
        SCOPED_TRACE(c.type);
        // Removes the menu left by the previous case, so the one found below must come from this
        // event. With no menu there, findChild returns null and the delete does nothing.
        delete platform_->MainQtWindow()->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
        QMouseEvent e(c.type, QPointF(5, 5), view->mapToGlobal(QPointF(5, 5)), c.button, c.button,
                      Qt::NoModifier);
        QApplication::sendEvent(view, &e);
        QMenu* menu = platform_->MainQtWindow()->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->actions().isEmpty());
        EXPECT_EQ(menu->actions()[0]->text(), "FTP Menu");
    }

    // Busy comes first, so the second pass shows that the wait cursor is taken back, and the
    // session is left idle. Each change is followed by a mouse move before the cursor is read.
    for (int busy : {1, 0}) {
        session_.state.busy = busy;
        QMouseEvent move(QEvent::MouseMove, QPointF(6, 6), view->mapToGlobal(QPointF(6, 6)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        EXPECT_EQ(view->cursor().shape(), busy ? Qt::WaitCursor : Qt::IBeamCursor);
    }
}

}  // namespace
