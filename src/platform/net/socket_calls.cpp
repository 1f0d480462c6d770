#include "platform/net/socket_calls.h"

#include "platform/net/blocking_wait.h"
#include "platform/net/error_codes.h"
#include "platform/net/stream_layer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net {

namespace {

bool Fail(int code) {
    SetLastError(code);
    return false;
}

bool FailErrno() { return Fail(ErrorFromErrno(errno)); }

// Repeats a non-blocking call until it stops asking to wait.
template <typename Call>
ssize_t Blocking(int fd, short events, Call call) {
    for (;;) {
        ssize_t n = call();
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (!WouldBlock(errno)) {
            FailErrno();
            return -1;
        }
        if (int err = WaitUntilReady(fd, events)) {
            Fail(err);
            return -1;
        }
    }
}

}  // namespace

bool ParseDottedAddress(const char* text, in_addr* out) {
    return inet_aton(text, out) != 0 || Fail(kErrHostNotFound);
}

bool ResolveHost(const char* name, in_addr* out) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int rc = getaddrinfo(name, nullptr, &hints, &found);
    if (rc != 0) return Fail(ErrorFromResolver(rc));
    *out = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

int ProtocolNumber(const char* name) {
    protoent entry;
    protoent* found = nullptr;
    char buffer[1024];
    if (getprotobyname_r(name, &entry, buffer, sizeof buffer, &found) != 0 || !found) return -1;
    return found->p_proto;
}

const char* DottedAddress(in_addr addr, char (&buffer)[16]) {
    if (!inet_ntop(AF_INET, &addr, buffer, sizeof buffer)) buffer[0] = '\0';
    return buffer;
}

int Socket(int type, int protocol) {
    int fd = socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
    if (fd < 0) FailErrno();
    return fd;
}

bool Connect(int fd, const sockaddr_in& to) {
    if (connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) return true;
    if (errno != EINPROGRESS && errno != EINTR) return FailErrno();
    if (int err = WaitUntilReady(fd, POLLOUT)) return Fail(err);
    int err = 0;
    socklen_t len = sizeof err;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return FailErrno();
    return err == 0 || Fail(ErrorFromErrno(err));
}

bool Bind(int fd, const sockaddr_in& at) {
    return bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0 || FailErrno();
}

bool Listen(int fd, int backlog) { return listen(fd, backlog) == 0 || FailErrno(); }

int Accept(int fd, sockaddr_in* peer) {
    sockaddr_in from{};
    socklen_t len = sizeof from;
    ssize_t s = Blocking(fd, POLLIN, [&] {
        len = sizeof from;
        return static_cast<ssize_t>(
            accept4(fd, reinterpret_cast<sockaddr*>(&from), &len, SOCK_NONBLOCK | SOCK_CLOEXEC));
    });
    if (s >= 0 && peer) *peer = from;
    return static_cast<int>(s);
}

bool LocalAddress(int fd, sockaddr_in* out) {
    socklen_t len = sizeof *out;
    return getsockname(fd, reinterpret_cast<sockaddr*>(out), &len) == 0 || FailErrno();
}

bool PeerAddress(int fd, sockaddr_in* out) {
    socklen_t len = sizeof *out;
    return getpeername(fd, reinterpret_cast<sockaddr*>(out), &len) == 0 || FailErrno();
}

ssize_t Send(int fd, const void* data, size_t length) {
    if (auto layer = LayerOf(fd)) return layer->Send(data, length);
    return Blocking(fd, POLLOUT, [&] { return send(fd, data, length, MSG_NOSIGNAL); });
}

ssize_t SendUrgent(int fd, const void* data, size_t length) {
    // Bytes marked urgent would land in the middle of the layer's records
    // and break its stream; they go in line instead.
    if (auto layer = LayerOf(fd)) return layer->Send(data, length);
    return Blocking(fd, POLLOUT, [&] { return send(fd, data, length, MSG_NOSIGNAL | MSG_OOB); });
}

ssize_t Recv(int fd, void* buffer, size_t length) {
    if (auto layer = LayerOf(fd)) return layer->Recv(buffer, length);
    return Blocking(fd, POLLIN, [&] { return recv(fd, buffer, length, 0); });
}

bool SetOobInline(int fd, bool on) {
    int value = on ? 1 : 0;
    return setsockopt(fd, SOL_SOCKET, SO_OOBINLINE, &value, sizeof value) == 0 || FailErrno();
}

bool Shutdown(int fd, int how) { return shutdown(fd, how) == 0 || FailErrno(); }

bool Close(int fd) {
    if (auto layer = LayerOf(fd)) {
        layer->Finish();
        // Before the number is free for another socket.
        DetachLayer(fd);
    }
    // Linux releases the descriptor even when close reports EINTR.
    return close(fd) == 0 || errno == EINTR || FailErrno();
}

}  // namespace net
