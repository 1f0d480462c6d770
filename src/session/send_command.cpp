#include "session/control_connection.h"

#include "common/message_log.h"
#include "common/text_helpers.h"
#include "platform/net/blocking_wait.h"
#include "platform/net/error_codes.h"
#include "platform/net/socket_calls.h"
#include "session/failure_reason.h"
#include "session/session.h"
#include "session/session_state.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <string>
#include <string_view>
#include <thread>

namespace {

constexpr int kCommandLimit = 291;

// Waits for the other thread's operation on the connection to end.
bool WaitUntilIdle(SessionState& s) {
    if (s.busy == 0) return true;
    if (net::IsBlocking() || InsideBlockingHook()) {
        // This thread's own operation holds the connection and runs us from
        // its blocking hook: waiting here would never end.
        LogMessage("[x] cmd in progress, refused");
        return false;
    }
    LogMessage("[x] cmd in progress, yielding");
    while (s.busy != 0 && !s.aborted) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !s.aborted;
}

// Inside a command a line break would end it and start another one, which
// the server then carries out: a name holding "\r\nDELE x" deletes x. The
// line breaks at its end SendLine removes.
bool BreaksInside(std::string_view text) {
    const size_t end = text.find_last_not_of(" \t\r\n");
    return end != std::string_view::npos &&
           text.substr(0, end).find_first_of("\r\n") != std::string_view::npos;
}

// A password or account typed at QUOTE or in an initialize command may come
// in any case and after blanks: the server takes it so, and so must the mask.
void LogCommand(const char* command) {
    const char* verb = command + strspn(command, " \t");
    const bool secret = strncasecmp(verb, "PASS", 4) == 0 || strncasecmp(verb, "ACCT", 4) == 0;
    if (secret && (verb[4] == ' ' || verb[4] == '\t')) {
        char masked[12];
        std::snprintf(masked, sizeof masked, "%.4s xxxxxx", verb);
        LogMessage(masked);
    } else {
        LogMessage(command);
    }
}

}  // namespace

bool OneCommandLine(Session& session, std::string_view text) {
    if (!BreaksInside(text) && text.find('\0') == std::string_view::npos) return true;
    LogFailureReason(session, "command holds a line break or a zero byte, not sent");
    return false;
}

int SendAll(Session& session, int sock, const char* data, size_t length) {
    size_t sent = 0;
    while (sent < length) {
        ssize_t n = net::Send(sock, data + sent, length - sent);
        if (n <= 0) {
            ReportSocketError(session, "send", n < 0 ? net::LastError() : net::kErrConnectionAborted);
            break;
        }
        sent += static_cast<size_t>(n);
    }
    return static_cast<int>(sent);
}

int SendLine(Session& session, int sock, char* text, LineTrim trim) {
    if (sock == -1 || ConnectionLost(session, sock)) return -1;
    SessionState& s = session.state;
    if (!OneCommandLine(session, text)) return -1;
    if (!WaitUntilIdle(s)) return -1;
    if (trim == LineTrim::kBlanks) {
        TrimRight(text);
    } else {
        // A line break stands only among the blanks at the end (see
        // OneCommandLine): the line ends at the first.
        text[std::strcspn(text, "\r\n")] = '\0';
    }
    ++s.busy;
    std::string line = text;
    line += "\r\n";
    int sent = SendAll(session, sock, line.data(), line.size());
    --s.busy;
    return sent;
}

namespace {

int SendFormatted(Session& session, int sock, LineTrim trim, const char* format, va_list args) {
    SessionState& s = session.state;
    s.last_code = 0;
    char command[kCommandLimit + 1];
    int length = vsnprintf(command, sizeof command, format, args);
    if (length < 0 || length > kCommandLimit) {
        // A cut command could name another file than the one meant.
        LogFailureReason(session, "command longer than %d characters, not sent", kCommandLimit);
        return 0;
    }
    if (!OneCommandLine(session, std::string_view(command, static_cast<size_t>(length)))) return 0;
    // The loss was reported once; the commands of the operation that
    // found it are dropped without a word.
    if (ConnectionLost(session, sock)) return 0;
    LogCommand(command);
    if (sock == -1) {
        LogMessage("Not connected");
        return 0;
    }
    if (SendLine(session, sock, command, trim) == -1) return 0;
    return ReadReply(session, sock);
}

}  // namespace

int SendCommand(Session& session, int sock, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int cls = SendFormatted(session, sock, LineTrim::kBlanks, format, args);
    va_end(args);
    return cls;
}

int SendNameCommand(Session& session, int sock, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int cls = SendFormatted(session, sock, LineTrim::kLineBreak, format, args);
    va_end(args);
    return cls;
}
