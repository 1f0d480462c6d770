#pragma once
// Runs a call on the UI thread and returns its result: directly when
// already there, else as a blocking queued call, so no Qt object is ever
// touched from another thread.

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <type_traits>

namespace gui::qt {

inline bool OnUiThread() {
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

template <class F>
auto OnUi(F&& f) -> decltype(f()) {
    using R = decltype(f());
    if (OnUiThread() || !QCoreApplication::instance()) return f();
    if constexpr (std::is_void_v<R>) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { f(); }, Qt::BlockingQueuedConnection);
    } else {
        R result{};
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { result = f(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

}  // namespace gui::qt
