#pragma once
// The socket calls of the engine. Each blocks from the caller's
// view (see blocking_wait.h). Calls return -1 (or false) on failure and leave
// the error code in LastError(). Send, SendUrgent, Recv and Close of a
// descriptor with a stream layer (stream_layer.h) go through that layer.

#include <cstddef>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <vector>

namespace net {

// A socket address of either family. It begins as a sockaddr_in, so code
// that handles IPv4 reads the members it knows; an IPv6 address fills the
// room after them as a sockaddr_in6. The port is at the same place in both.
struct Address : sockaddr_in {
    unsigned char room[sizeof(sockaddr_in6) - sizeof(sockaddr_in)];
};
static_assert(sizeof(Address) >= sizeof(sockaddr_in6));

// Every address of a host name or numeric address (IPv4 or IPv6), in the
// resolver's order, each with the given port.
bool ResolveHostAddresses(const char* name, int port, std::vector<Address>* out);
// The numeric text of an address ("192.0.2.1", "2001:db8::1", with a
// "%zone" where it has one).
const char* AddressText(const Address& a, char (&buffer)[64]);
unsigned PortOf(const Address& a);
void SetPort(Address& a, unsigned port);
bool SameHost(const Address& a, const Address& b);

// A dotted IPv4 address, without any lookup.
bool ParseDottedAddress(const char* text, in_addr* out);
// The protocol number of a protocol name, or -1 when the database has none.
int ProtocolNumber(const char* name);

// type is SOCK_STREAM or SOCK_DGRAM; the family AF_INET unless given.
int Socket(int type, int protocol);
int Socket(int family, int type, int protocol);
bool Connect(int fd, const sockaddr_in& to);
bool Connect(int fd, const Address& to);
bool Bind(int fd, const sockaddr_in& at);
bool Bind(int fd, const Address& at);
bool Listen(int fd, int backlog);
// The accepted connection, or -1; peer may be nullptr.
int Accept(int fd, sockaddr_in* peer);
int Accept(int fd, Address* peer);
inline int Accept(int fd, std::nullptr_t) { return Accept(fd, static_cast<Address*>(nullptr)); }
bool LocalAddress(int fd, sockaddr_in* out);
bool LocalAddress(int fd, Address* out);
bool PeerAddress(int fd, sockaddr_in* out);
bool PeerAddress(int fd, Address* out);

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
