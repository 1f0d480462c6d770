#include "session/control_connection.h"

#include "common/host_type_codes.h"
#include "common/message_log.h"
#include "common/text_helpers.h"
#include "platform/net/error_codes.h"
#include "platform/net/socket_calls.h"
#include "session/host_types.h"
#include "session/session.h"
#include "session/session_state.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kChunk = 82;          // bytes per receive
constexpr int kCollectLimit = 942;  // a line this long is taken as complete

int LineCode(const char* line) {
    char digits[4] = {};
    for (int i = 0; i < 3 && line[i]; ++i) digits[i] = line[i];
    return static_cast<int>(strtol(digits, nullptr, 10));
}

// Moves pending text into the line, up to and with its first line feed.
// Returns whether a whole line was found.
bool TakePending(SessionState& s, int& len) {
    char* p = s.pending_text + s.pending_pos;
    while (*p && *p != '\n') s.reply_line[len++] = *p++;
    if (*p == '\n') {
        s.reply_line[len++] = *p++;
        s.pending_pos = static_cast<int>(p - s.pending_text);
        return true;
    }
    s.pending_text[0] = '\0';
    s.pending_pos = 0;
    return false;
}

}  // namespace

int ReadReplyLine(Session& session, int sock) {
    if (sock == -1) return 0;
    SessionState& s = session.state;
    // Within ReadReply the time-out runs for the whole reply; a line read on
    // its own has a time-out of its own. Either way a peer that trickles
    // bytes cannot stretch it.
    const bool own_timeout = s.reply_depth == 0;
    ++s.busy;
    if (own_timeout) StopTimeout(session);
    s.aborted = false;
    s.reply_line[0] = '\0';
    int len = 0;

    if (!TakePending(s, len)) {
        ssize_t got = 1;
        if (own_timeout) StartTimeout(session);
        while (len < kCollectLimit && !s.aborted) {
            got = net::Recv(sock, s.reply_line + len, kChunk);
            if (got <= 0) break;
            char* fresh = s.reply_line + len;
            len += static_cast<int>(got);
            s.reply_line[len] = '\0';
            char* end = fresh;
            while (end < s.reply_line + len && *end && *end != '\n') ++end;
            if (end < s.reply_line + len - 1) {
                // The rest belongs to the next line; a NUL ends a line too.
                int rest = static_cast<int>(s.reply_line + len - (end + 1));
                memcpy(s.pending_text, end + 1, static_cast<size_t>(rest));
                s.pending_text[rest] = '\0';
                s.pending_pos = 0;
                len = static_cast<int>(end + 1 - s.reply_line);
                break;
            }
            if (s.reply_line[len - 1] == '\n') break;
        }
        if (own_timeout) StopTimeout(session);
        if (got <= 0) {
            const int error = got < 0 ? net::LastError() : 0;
            if (got < 0) ReportSocketError(session, "rl-recv", error);
            s.reply_line[len] = '\0';
            --s.busy;
            s.aborted = true;
            // A cancel or the time-out leaves the connection as it was.
            s.dropped = error != net::kErrInterrupted;
            if (s.dropped) NoteConnectionLost(session, sock);
            return 421;
        }
    }

    s.reply_line[len] = '\0';
    int code = s.aborted ? 421 : LineCode(s.reply_line);
    TrimRight(s.reply_line);
    --s.busy;
    return code;
}

int ReadReply(Session& session, int sock) {
    if (sock == -1) return 0;
    SessionState& s = session.state;
    ++s.busy;
    // Continuation lines that never end, fast or slow, must not hold the
    // program: the time-out bounds the reply as a whole.
    StopTimeout(session);
    StartTimeout(session);
    for (int depth = 1;; ++depth) {
        s.reply_depth = depth;
        int code = ReadReplyLine(session, sock);
        bool more = code < 100 || code > 599 || s.reply_line[3] == '-';
        LogMessage(s.reply_line);
        if (s.reply_lines) s.reply_lines->emplace_back(s.reply_line);
        if (s.aborted) {
            code = 421;
            s.last_code = 421;
            more = false;
        }
        if ((depth == 1 || s.last_code == 0) && code >= 100 && code <= 599) s.last_code = code;
        if (s.greeting_detect && session.profile.host_type == kHostTypeAuto)
            DetectFromBanner(session, s.reply_line);
        if (!more && (depth == 1 || s.last_code <= 0 || code == s.last_code)) break;
    }
    StopTimeout(session);
    s.reply_depth = 0;
    --s.busy;
    // 421 from the server itself: it closes the connection.
    if (s.last_code == 421 && !s.aborted) NoteConnectionLost(session, sock);
    return s.last_code >= 100 && s.last_code <= 599 ? s.last_code / 100 : 0;
}
