/*
 * Stores the session's remote directory and strips it from the front of other texts.
 */
#include "listing/remote_directory.h"

#include <cstring>

void SetRemoteDirectory(Session& session, std::string_view text) {
    size_t n = text.size() < kRemoteDirectoryChars ? text.size() : kRemoteDirectoryChars;
    std::memcpy(session.remote_dir, text.data(), n);
    session.remote_dir[n] = '\0';
}

char* AfterRemoteDirectory(const Session& session, char* text) {
    size_t n = std::strlen(session.remote_dir);
    // The match may end inside a name: "/pub" leaves "lic" of "/public".
    return std::strncmp(text, session.remote_dir, n) == 0 ? text + n : nullptr;
}
