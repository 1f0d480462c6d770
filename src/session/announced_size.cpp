#include "session/announced_size.h"

#include <cctype>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "session/failure_reason.h"
#include "session/session.h"

namespace {

int64_t SizeInText(const char* status_text) {
    // Worked on a copy: control 831 keeps showing the text as it was.
    std::string text = status_text;
    std::size_t close = text.rfind(')');
    if (close != std::string::npos) text.resize(close);
    std::size_t open = text.rfind('(');
    if (open == std::string::npos) return 0;
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const char* from = text.c_str() + open;
    errno = 0;
    long long number = std::strtoll(from + 1, nullptr, 10);
    // A size that does not fit is unknown, not some other size.
    if (errno == ERANGE) return 0;
    if (std::strstr(from, "bytes")) return number;
    if (std::strchr(from, 'k'))
        return number > INT64_MAX / 1024 || number < INT64_MIN / 1024 ? 0 : number * 1024;
    return 0;
}

}  // namespace

void SetStatusFromReply(Session& session, const char* reply) {
    SessionState& s = session.state;
    std::size_t n = strnlen(reply, sizeof s.status_text - 1);
    std::memcpy(s.status_text, reply, n);
    s.status_text[n] = '\0';
    s.announced_size = SizeInText(s.status_text);
}

bool ReceivedAnnouncedSize(Session& session, int64_t received) {
    const int64_t announced = session.state.announced_size;
    if (announced <= 0 || received >= announced) return true;
    // A connection that ends early looks like the end of the file to the
    // server too, which then confirms it.
    LogFailureReason(session, "short transfer: %lld of %lld bytes received", static_cast<long long>(received),
                     static_cast<long long>(announced));
    return false;
}
