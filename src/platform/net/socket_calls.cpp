/*
 * Makes non-blocking sockets behave like blocking ones for the caller. A transfer or accept is
 * tried first, waits in WaitUntilReady only when the kernel says it would block, and is then tried
 * again; connect waits once and asks the socket how it went. Send, SendUrgent, Recv and Close look
 * for a stream layer before they touch the socket. On a plain socket, a failing call stores its
 * translated code through Fail for LastError.
 */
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

socklen_t LengthOf(const Address& a) {
    return a.sin_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
}

const sockaddr* Raw(const void* a) { return static_cast<const sockaddr*>(a); }
sockaddr* Raw(void* a) { return static_cast<sockaddr*>(a); }

const in6_addr& Ipv6Of(const Address& a) { return reinterpret_cast<const sockaddr_in6*>(&a)->sin6_addr; }

// Repeats a non-blocking call until it stops asking to wait.
template <typename Call>
ssize_t Blocking(int fd, short events, Call call) {
    // Trying before waiting means a call that can finish at once never polls, so it also works
    // from a blocking hook, where WaitUntilReady would return kErrInProgress. The wait has no time
    // limit. Readiness is only a hint, as another thread may take the data first, so the call goes
    // round again.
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

bool ResolveHostAddresses(const char* name, int port, std::vector<Address>* out) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type the resolver would list each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int rc = getaddrinfo(name, nullptr, &hints, &found);
    if (rc != 0) return Fail(ErrorFromResolver(rc));
    out->clear();
    for (addrinfo* i = found; i; i = i->ai_next) {
        if ((i->ai_family != AF_INET && i->ai_family != AF_INET6) || i->ai_addrlen > sizeof(Address)) continue;
        Address a{};
        memcpy(&a, i->ai_addr, i->ai_addrlen);
        SetPort(a, static_cast<unsigned>(port));
        out->push_back(a);
    }
    freeaddrinfo(found);
    return !out->empty() || Fail(kErrNoData);
}

const char* AddressText(const Address& a, char (&buffer)[64]) {
    if (getnameinfo(Raw(&a), LengthOf(a), buffer, sizeof buffer, nullptr, 0, NI_NUMERICHOST) != 0)
        buffer[0] = '\0';
    return buffer;
}

unsigned PortOf(const Address& a) { return ntohs(a.sin_port); }

// Only the low 16 bits are kept: 65557 is stored as port 21.
void SetPort(Address& a, unsigned port) { a.sin_port = htons(static_cast<uint16_t>(port)); }

// Ports are not compared, nor is an IPv6 zone. An IPv4 address and its IPv6-mapped form count as
// different hosts, since their families differ.
bool SameHost(const Address& a, const Address& b) {
    if (a.sin_family != b.sin_family) return false;
    if (a.sin_family == AF_INET6) return memcmp(&Ipv6Of(a), &Ipv6Of(b), sizeof(in6_addr)) == 0;
    return a.sin_addr.s_addr == b.sin_addr.s_addr;
}

int ProtocolNumber(const char* name) {
    protoent entry;
    protoent* found = nullptr;
    char buffer[1024];
    // A name the database lacks can give a return of 0 with found left null, so both are checked.
    // LastError() is not set here.
    if (getprotobyname_r(name, &entry, buffer, sizeof buffer, &found) != 0 || !found) return -1;
    return found->p_proto;
}

int Socket(int type, int protocol) { return Socket(AF_INET, type, protocol); }

int Socket(int family, int type, int protocol) {
    int fd = socket(family, type | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
    if (fd < 0) FailErrno();
    return fd;
}

namespace {

bool ConnectTo(int fd, const sockaddr* to, socklen_t length) {
    if (connect(fd, to, length) == 0) return true;
    // An interrupted connect goes on in the background like one in progress, so it is waited for,
    // not issued again.
    if (errno != EINPROGRESS && errno != EINTR) return FailErrno();
    if (int err = WaitUntilReady(fd, POLLOUT)) return Fail(err);
    int err = 0;
    socklen_t len = sizeof err;
    // Writable only means that the attempt is over; SO_ERROR tells how it ended. A refused
    // connection gives ECONNREFUSED here, which is stored as 10061.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return FailErrno();
    return err == 0 || Fail(ErrorFromErrno(err));
}

int AcceptFrom(int fd, sockaddr* from, socklen_t length) {
    socklen_t len = length;
    return static_cast<int>(Blocking(fd, POLLIN, [&] {
        // accept4 overwrites len with the size of the peer's address, so each try starts from the
        // full size again.
        len = length;
        return static_cast<ssize_t>(accept4(fd, from, &len, SOCK_NONBLOCK | SOCK_CLOEXEC));
    }));
}

}  // namespace

bool Connect(int fd, const sockaddr_in& to) { return ConnectTo(fd, Raw(&to), sizeof to); }

bool Connect(int fd, const Address& to) { return ConnectTo(fd, Raw(&to), LengthOf(to)); }

bool Bind(int fd, const sockaddr_in& at) { return bind(fd, Raw(&at), sizeof at) == 0 || FailErrno(); }

bool Bind(int fd, const Address& at) { return bind(fd, Raw(&at), LengthOf(at)) == 0 || FailErrno(); }

bool Listen(int fd, int backlog) { return listen(fd, backlog) == 0 || FailErrno(); }

int Accept(int fd, sockaddr_in* peer) {
    sockaddr_in from{};
    int s = AcceptFrom(fd, Raw(&from), sizeof from);
    if (s >= 0 && peer) *peer = from;
    return s;
}

int Accept(int fd, Address* peer) {
    Address from{};
    int s = AcceptFrom(fd, Raw(&from), sizeof from);
    if (s >= 0 && peer) *peer = from;
    return s;
}

bool LocalAddress(int fd, sockaddr_in* out) {
    socklen_t len = sizeof *out;
    return getsockname(fd, Raw(out), &len) == 0 || FailErrno();
}

bool LocalAddress(int fd, Address* out) {
    socklen_t len = sizeof *out;
    return getsockname(fd, Raw(out), &len) == 0 || FailErrno();
}

bool PeerAddress(int fd, sockaddr_in* out) {
    socklen_t len = sizeof *out;
    return getpeername(fd, Raw(out), &len) == 0 || FailErrno();
}

bool PeerAddress(int fd, Address* out) {
    socklen_t len = sizeof *out;
    return getpeername(fd, Raw(out), &len) == 0 || FailErrno();
}

ssize_t Send(int fd, const void* data, size_t length) {
    // The returned shared pointer keeps the layer alive for the whole call, even if another thread
    // detaches it meanwhile.
    if (auto layer = LayerOf(fd)) return layer->Send(data, length);
    // MSG_NOSIGNAL gives EPIPE in place of the signal, reported as kErrConnectionAborted. Fewer
    // bytes than length may go out; sending the rest is up to the caller.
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
        // Finish runs while the descriptor is still open, so the layer can still use the socket to
        // end its stream.
        layer->Finish();
        // Before the number is free for another socket.
        DetachLayer(fd);
    }
    // Linux releases the descriptor even when close reports EINTR.
    return close(fd) == 0 || errno == EINTR || FailErrno();
}

}  // namespace net
