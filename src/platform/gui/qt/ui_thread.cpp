#include "platform/gui/qt/ui_thread.h"

#include <QMetaObject>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/gui/qt/ui_task_runner.h"

namespace gui::qt {

namespace {

std::mutex g_mutex;
std::condition_variable g_ran;
std::deque<std::function<void()>> g_tasks;

// Made on the UI thread, before any other thread posts, and kept for the
// life of the program: Qt reads the object when it delivers an event.
UiTaskRunner* Runner() {
    static UiTaskRunner* runner = new UiTaskRunner;
    return runner;
}

}  // namespace

void UiTaskRunner::RunNextTask() {
    std::function<void()> task;
    {
        std::lock_guard lock(g_mutex);
        if (g_tasks.empty()) return;
        task = std::move(g_tasks.front());
        g_tasks.pop_front();
    }
    task();
}

void StartUiTasks() { Runner(); }

void PostToUi(std::function<void()> task) {
    if (!QCoreApplication::instance()) return;
    UiTaskRunner* runner = Runner();
    // Queued and posted under one lock, so that the events of several
    // posting threads come in the queue's order.
    std::lock_guard lock(g_mutex);
    g_tasks.push_back(std::move(task));
    QMetaObject::invokeMethod(runner, "RunNextTask", Qt::QueuedConnection);
}

void RunOnUiAndWait(const std::function<void()>& task) {
    if (!QCoreApplication::instance()) {
        task();
        return;
    }
    bool ran = false;
    PostToUi([&] {
        task();
        std::lock_guard lock(g_mutex);
        ran = true;
        g_ran.notify_all();
    });
    std::unique_lock lock(g_mutex);
    g_ran.wait(lock, [&] { return ran; });
}

}  // namespace gui::qt
