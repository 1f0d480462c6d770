/*
 * Keeps one failure text per session under the session's own lock; the first text stays until it
 * is cleared. FailureReason returns a copy, so its caller can use the text after the lock is
 * released.
 */
#include "session/failure_reason.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "common/message_log.h"
#include "session/session.h"

void KeepFailureReason(Session& session, const char* text) {
    std::lock_guard lock(session.reason.lock);
    if (session.reason.text.empty()) session.reason.text = text;
}

void LogFailureReason(Session& session, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    // A message longer than 255 characters is cut to fit.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    LogMessage(text);
    KeepFailureReason(session, text);
}

std::string FailureReason(Session& session) {
    std::lock_guard lock(session.reason.lock);
    return session.reason.text;
}

void ClearFailureReason(Session& session) {
    std::lock_guard lock(session.reason.lock);
    session.reason.text.clear();
}
