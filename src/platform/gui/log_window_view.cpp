/*
 * Keeps the owner's two callbacks in atomics and routes the window's events and cursor queries
 * through them.
 */
#include "platform/gui/log_window_view.h"

#include <atomic>

namespace {

std::atomic<LogWindowProc> g_proc{nullptr};
std::atomic<LogWindowCursorProc> g_cursor{nullptr};

}  // namespace

void SetLogWindowProcs(LogWindowProc proc, LogWindowCursorProc cursor) {
    g_proc.store(proc);
    g_cursor.store(cursor);
}

void ReportLogWindowEvent(const LogWindowEvent& e) {
    // Loaded once, so the pointer tested is the one called even if another thread changes it.
    if (LogWindowProc proc = g_proc.load()) proc(e);
}

gui::Cursor LogWindowCursorNow() {
    LogWindowCursorProc cursor = g_cursor.load();
    return cursor ? cursor() : gui::Cursor::Arrow;
}
