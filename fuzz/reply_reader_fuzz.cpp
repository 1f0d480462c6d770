// The reply reader on whatever a server might send: the input arrives on a
// connection that then closes, and replies are read until the reader gives
// up on it.

#include <cstddef>
#include <cstdint>
#include <sys/socket.h>
#include <unistd.h>

#include "session/control_connection.h"
#include "session/session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // All of it must fit the connection's buffer: nobody reads while it is
    // written.
    if (size > 65536) return 0;
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return 0;
    int buffer = 1 << 20;
    setsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    for (size_t sent = 0; sent < size;) {
        ssize_t n = write(fds[0], data + sent, size - sent);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    shutdown(fds[0], SHUT_WR);

    Session session;
    SessionState& s = session.state;
    // The greeting also names the host type when it is detected by banner.
    s.greeting_detect = size > 0 && (data[0] & 1);
    session.profile.host_type = 6000;
    for (int i = 0; i < 256 && !s.aborted; ++i)
        if (ReadReply(session, fds[1]) == 0) break;
    close(fds[0]);
    close(fds[1]);
    return 0;
}
