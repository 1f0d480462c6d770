#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "qt_fixture.h"

namespace {

// A timer's call that waits and handles events meanwhile (a NOOP waiting
// for its reply) is not started again from inside itself; a killed timer,
// killed from its own call, calls no more.
TEST_F(QtTest, ATimerDoesNotRunInsideItselfAndStopsWhenKilled) {
    gui::Platform& platform = gui::GetPlatform();
    int calls = 0;
    int depth = 0;
    int deepest = 0;
    int id = 0;
    QEventLoop loop;
    id = platform.SetTimer(5, [&] {
        ++calls;
        deepest = std::max(deepest, ++depth);
        if (calls == 1) {
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < 60) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        if (calls == 3) {
            platform.KillTimer(id);
            loop.quit();
        }
        --depth;
    });
    loop.exec();
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < 60) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(calls, 3);
}

}  // namespace
