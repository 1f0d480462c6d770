/*
 * Walks through the options and about dialogs by pressing their buttons. Drive queues a press on a
 * main window button and polls every 10 ms; when the modal dialog named by the next Step is up,
 * that step checks it and queues the press that closes it or opens another. The order of the steps
 * must therefore match the order in which the dialogs become active. A walk that gets stuck is
 * ended by a timer and counted as a failure.
 */
#include <QEventLoop>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QComboBox>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "qt_fixture.h"
#include "session/session.h"
#include "ui/main_window.h"

namespace {

struct Step {
    const char* dialog;  // the modal dialog this step acts in
    // Runs once, when that dialog is the active modal one; it has to queue a press, or the walk
    // stops there.
    std::function<void(QWidget*)> act;
};

// Presses a button later, from the event loop, so that a dialog it opens
// runs its own loop outside the caller.
void PressLater(QWidget* parent, const QString& text) {
    for (QPushButton* b : parent->findChildren<QPushButton*>())
        if (b->text() == text) {
            QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString();
}

class QtOptionsAboutTest : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        // QtTest::SetUp resets g_options, so this comes after it, and before the window is made.
        g_options.autostart = false;
        gui::Window* w = platform_->CreateMainWindow(WndProc, "Tarnwick", {10, 10, 640, 480});
        w->ShowWindow(gui::ShowState::Normal);
        QApplication::processEvents();
    }

    // Presses the main window's button, then runs the steps as their
    // dialogs come up; fails after ten seconds without progress.
    void Drive(const QString& button, std::vector<Step> steps) {
        size_t next = 0;
        QEventLoop loop;
        QTimer poll, limit;
        // Timers also fire in the nested loop of an open dialog, which is how steps run while
        // loop.exec() below has not returned.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // With the steps used up, the loop still waits for the last dialog to close.
            if (next == steps.size()) {
                if (!modal) loop.quit();
                return;
            }
            if (modal && modal->isVisible() && modal->objectName() == steps[next].dialog) {
                QApplication::processEvents();
                // next moves on before the body of act runs, so an event loop entered inside act
                // finds this step already taken.
                steps[next++].act(modal);
            }
        });
        QObject::connect(&limit, &QTimer::timeout, [&] {
            ADD_FAILURE() << "stuck before step " << next;
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            loop.quit();
        });
        poll.start(10);
        limit.setSingleShot(true);
        // Started once and not again at each step, so the ten seconds cover the whole walk.
        limit.start(10000);
        PressLater(platform_->MainQtWindow(), button);
        loop.exec();
        EXPECT_EQ(next, steps.size());
    }

    static void ExpectRendered(QWidget* dlg) {
        QPixmap picture = dlg->grab();
        EXPECT_FALSE(picture.isNull());
        // A pixmap's size is in device pixels, so the two agree at a device pixel ratio of 1.
        EXPECT_EQ(picture.size(), dlg->size());
        EXPECT_GT(dlg->width(), 100);
    }
};

// DLG_OPTIONS is named three times because it is the active dialog again after each of the two
// opened from it has closed.
TEST_F(QtOptionsAboutTest, TheOptionsButtonOpensTheThreeOptionDialogs) {
    Drive("Fi&x-iT ", {
                          {"DLG_OPTIONS",
                           [this](QWidget* d) {
                               ExpectRendered(d);
                               EXPECT_EQ(d->windowTitle(), "Options");
                               for (QPushButton* b : d->findChildren<QPushButton*>())
                                   if (b->text() == "Sa&ve Dir Name") {
                                       EXPECT_FALSE(b->isEnabled());  // not connected
                                   }
                               // The pointer coming over the dialog while the connection
                               // is in use brings the wait cursor, and takes it away after.
                               QEvent enter(QEvent::Enter);
                               session_.state.busy = 1;
                               // sendEvent delivers before it returns, so the cursor can be read
                               // straight away.
                               QApplication::sendEvent(d, &enter);
                               const QCursor* busy_cursor = QApplication::overrideCursor();
                               EXPECT_TRUE(busy_cursor && busy_cursor->shape() == Qt::WaitCursor);
                               session_.state.busy = 0;
                               QApplication::sendEvent(d, &enter);
                               EXPECT_EQ(QApplication::overrideCursor(), nullptr);
                               PressLater(d, "&Program Options...");
                           }},
                          {"DLG_PROG_OPTIONS",
                           [](QWidget* d) {
                               ExpectRendered(d);
                               EXPECT_EQ(d->windowTitle(), "Program Options");
                               PressLater(d, "Cancel");
                           }},
                          {"DLG_OPTIONS", [](QWidget* d) { PressLater(d, "&Session Options..."); }},
                          {"DLG_SES_OPTIONS",
                           [](QWidget* d) {
                               ExpectRendered(d);
                               auto* types = d->findChild<QComboBox*>();
                               // A failure here returns before Cancel is pressed; the limit in
                               // Drive then closes the dialog.
                               ASSERT_NE(types, nullptr);
                               EXPECT_EQ(types->count(), 32);
                               PressLater(d, "&Cancel");
                           }},
                          {"DLG_OPTIONS", [](QWidget* d) { PressLater(d, "E&xit"); }},
                      });
}

TEST_F(QtOptionsAboutTest, TheAboutBoxShowsThePicture) {
    Drive("32-Bit", {{"DLG_ABOUT", [](QWidget* d) {
                          ExpectRendered(d);
                          EXPECT_EQ(d->windowTitle(), "About");
                          // The picture's dark square is somewhere in the box.
                          QImage image = d->grab().toImage();
                          // pixel() carries alpha in its top byte and the mask drops it:
                          // 0xff1d5b79 matches 0x1d5b79. The first match ends both loops.
                          bool found = false;
                          for (int y = 0; y < image.height() && !found; ++y)
                              for (int x = 0; x < image.width() && !found; ++x)
                                  found = (image.pixel(x, y) & 0xffffff) == 0x1d5b79;
                          EXPECT_TRUE(found);
                          PressLater(d, "OK");
                      }}});
}

}  // namespace
