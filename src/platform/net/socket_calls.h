#pragma once
// The socket calls of the engine, IPv4 only. Each blocks from the caller's
// view (see blocking_wait.h). Calls return -1 (or false) on failure and leave
// the error code in LastError(). Send, SendUrgent, Recv and Close of a
// descriptor with a stream layer (stream_layer.h) go through that layer.

#include <cstddef>
#include <netinet/in.h>
#include <sys/types.h>

namespace net {

// A dotted IPv4 address, without any lookup.
bool ParseDottedAddress(const char* text, in_addr* out);
// The first IPv4 address of a host name.
bool ResolveHost(const char* name, in_addr* out);
// The protocol number of a protocol name, or -1 when the database has none.
int ProtocolNumber(const char* name);
// "a.b.c.d".
const char* DottedAddress(in_addr addr, char (&buffer)[16]);

// type is SOCK_STREAM or SOCK_DGRAM.
int Socket(int type, int protocol);
bool Connect(int fd, const sockaddr_in& to);
bool Bind(int fd, const sockaddr_in& at);
bool Listen(int fd, int backlog);
// The accepted connection, or -1; peer may be nullptr.
int Accept(int fd, sockaddr_in* peer);
bool LocalAddress(int fd, sockaddr_in* out);
bool PeerAddress(int fd, sockaddr_in* out);

// Returns the bytes sent (at least 1), or -1. Never raises SIGPIPE.
ssize_t Send(int fd, const void* data, size_t length);
// The same as out-of-band (urgent) data.
ssize_t SendUrgent(int fd, const void* data, size_t length);
// Returns the bytes received, 0 when the peer closed, or -1.
ssize_t Recv(int fd, void* buffer, size_t length);

// Urgent data read in line with the ordinary data.
bool SetOobInline(int fd, bool on);
// how: SHUT_RD, SHUT_WR or SHUT_RDWR.
bool Shutdown(int fd, int how);
bool Close(int fd);

}  // namespace net
