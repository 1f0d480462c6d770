#pragma once
// Runs a call on the UI thread: directly when already there, else queued to
// the UI thread's event loop, so no Qt object is ever touched from another
// thread. The queued calls wait in a queue of our own, guarded by our own
// lock, and Qt's event only tells the UI thread that one waits: what the
// posting thread wrote before posting is then ordered before the call by a
// lock the thread checker sees (Qt's own queue is not built for it).

#include <QCoreApplication>
#include <QThread>
#include <functional>
#include <type_traits>

namespace gui::qt {

inline bool OnUiThread() {
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Readies the UI thread for calls from other threads; call it on the UI
// thread before another thread posts.
void StartUiTasks();

// Runs task on the UI thread when its event loop gets to it; calls posted
// run in the order they were posted. Nothing when there is no application.
void PostToUi(std::function<void()> task);

// Runs task on the UI thread and returns when it has run.
void RunOnUiAndWait(const std::function<void()>& task);

template <class F>
auto OnUi(F&& f) -> decltype(f()) {
    using R = decltype(f());
    if (OnUiThread() || !QCoreApplication::instance()) return f();
    if constexpr (std::is_void_v<R>) {
        RunOnUiAndWait([&] { f(); });
    } else {
        R result{};
        RunOnUiAndWait([&] { result = f(); });
        return result;
    }
}

}  // namespace gui::qt
