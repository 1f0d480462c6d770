/*
 * Asks the server for one file's size or time, or sets its time, with one command each.
 * SendNameCommand leaves the reply in session.state, and Answer reads it there, so it must be read
 * before another command goes out. A feature the server did not offer stops the call before
 * anything is sent.
 */
#include "session/remote_file_facts.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "session/control_connection.h"
#include "session/session.h"

namespace {

// The text of a 213 reply after its code, or nothing for any other reply.
std::optional<std::string_view> Answer(Session& session) {
    if (session.state.last_code != 213) return std::nullopt;
    std::string_view text = session.state.reply_line;
    // "213 1024" leaves "1024"; a bare "213" is shorter than the cut, and min keeps that in
    // bounds.
    text.remove_prefix(std::min<size_t>(4, text.size()));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

int64_t AskRemoteSize(Session& session, int ctrl, const char* name) {
    if (!session.features.size || SendNameCommand(session, ctrl, "SIZE %s", name) != 2) return 0;
    const std::optional<std::string_view> answer = Answer(session);
    if (!answer || answer->empty()) return 0;
    const std::string digits(*answer);
    char* end = nullptr;
    errno = 0;
    const long long size = std::strtoll(digits.c_str(), &end, 10);
    // Trailing text such as "12 bytes" counts as unknown, and so does a size of 0.
    if (errno == ERANGE || *end != '\0' || size <= 0) return 0;
    return size;
}

std::optional<FileTime> AskRemoteTime(Session& session, int ctrl, const char* name) {
    if (!session.features.mdtm || SendNameCommand(session, ctrl, "MDTM %s", name) != 2) return std::nullopt;
    const std::optional<std::string_view> answer = Answer(session);
    return answer ? ParseFtpTime(*answer) : std::nullopt;
}

int SetRemoteTime(Session& session, int ctrl, const char* name, std::time_t when) {
    const std::string value = FormatFtpTime(when);
    if (!session.features.mfmt || value.empty()) return 0;
    return SendNameCommand(session, ctrl, "MFMT %s %s", value.c_str(), name);
}
