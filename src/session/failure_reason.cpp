#include "session/failure_reason.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "common/message_log.h"

namespace {

std::mutex g_reason_lock;
std::string g_reason;

}  // namespace

void KeepFailureReason(const char* text) {
    std::lock_guard lock(g_reason_lock);
    if (g_reason.empty()) g_reason = text;
}

void LogFailureReason(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    LogMessage(text);
    KeepFailureReason(text);
}

std::string FailureReason() {
    std::lock_guard lock(g_reason_lock);
    return g_reason;
}

void ClearFailureReason() {
    std::lock_guard lock(g_reason_lock);
    g_reason.clear();
}
