#pragma once
// Why a transfer failed on this side (a file that cannot be written, a
// command too long to send, a broken connection): the server's last reply
// does not say it, so whoever reports the failure can name it.

#include <string>

struct Session;

// Logs the message as LogFormat does and keeps it, unless a reason is kept
// already: the first failure is the cause, later ones follow from it.
void LogFailureReason(Session& session, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Keeps text as the reason without logging it (it was logged already).
void KeepFailureReason(Session& session, const char* text);
// The reason kept since the last ClearFailureReason; "" for none.
std::string FailureReason(Session& session);
void ClearFailureReason(Session& session);
