/*
 * Exercises the socket calls over real loopback connections and checks how system and resolver
 * errors become the program's own numbers. Tests that need a connection build a Pair, whose
 * constructor runs the calls in the order TCP needs: bind, listen, connect, accept. Each Pair owns
 * its three descriptors and closes them when the test ends, so a test may leave early through an
 * ASSERT. The file transfer test sends through a Pair and reads the result back from a temporary
 * file.
 */
#include "platform/net/blocking_wait.h"
#include "platform/net/error_codes.h"
#include "platform/net/socket_calls.h"
#include "platform/net/socket_to_file.h"

#include <arpa/inet.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A connected pair over loopback, made with the calls under test.
struct Pair {
    int listener = -1, client = -1, server = -1;
    sockaddr_in peer{};

    // Port 0 lets the kernel pick a free port, and LocalAddress reads it back for the client to
    // connect to. One thread is enough, because the kernel completes the connection into the
    // listen queue before Accept is called. The checks are EXPECT, since gtest's ASSERT macros
    // cannot return from a constructor.
    Pair() {
        listener = net::Socket(SOCK_STREAM, 0);
        EXPECT_TRUE(net::Bind(listener, Loopback(0)));
        EXPECT_TRUE(net::Listen(listener, 1));
        sockaddr_in at{};
        EXPECT_TRUE(net::LocalAddress(listener, &at));
        client = net::Socket(SOCK_STREAM, 0);
        EXPECT_TRUE(net::Connect(client, at));
        server = net::Accept(listener, &peer);
        EXPECT_GE(server, 0);
    }
    // A descriptor still at -1 was never opened and is skipped.
    ~Pair() {
        for (int fd : {listener, client, server})
            if (fd >= 0) net::Close(fd);
    }
};

TEST(NetSocket, ConnectedPairCarriesData) {
    Pair p;
    sockaddr_in local{};
    ASSERT_TRUE(net::LocalAddress(p.client, &local));
    // What Accept reports as the peer is the client's own end. Both ports are in network byte
    // order, so they compare without conversion.
    EXPECT_EQ(p.peer.sin_port, local.sin_port);
    EXPECT_EQ(p.peer.sin_addr.s_addr, htonl(INADDR_LOOPBACK));

    EXPECT_EQ(net::Send(p.client, "hello", 5), 5);
    // Zero-filled, so the 5 received bytes end in a NUL for the string comparison.
    char buf[16] = {};
    EXPECT_EQ(net::Recv(p.server, buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "hello");

    // Closing the sending half is an orderly end of stream, which the server sees as a read of 0
    // and not as an error.
    ASSERT_TRUE(net::Shutdown(p.client, SHUT_WR));
    EXPECT_EQ(net::Recv(p.server, buf, sizeof buf), 0);
}

// One pipe serves transfer after transfer; the bytes a failed file did not
// take must not reach the next transfer's file.
TEST(NetSocketToFile, ATransferAfterOneWhoseFileFailedGetsOnlyItsOwnBytes) {
    Pair p;
    char name[] = "/tmp/tw_splice_XXXXXX";
    const int file = mkstemp(name);
    ASSERT_GE(file, 0);
    // Writing to this descriptor fails, so the transfer breaks on the file side after the socket
    // has delivered its bytes.
    const int read_only = open(name, O_RDONLY);
    ASSERT_GE(read_only, 0);
    net::SocketToFile copy;

    copy.Begin();
    ASSERT_EQ(net::Send(p.client, "stale", 5), 5);
    EXPECT_EQ(copy.Move(p.server, read_only, 100).status, net::MoveStatus::FileError);
    for (const char* text : {"fresh", "again"}) {
        copy.Begin();
        ASSERT_EQ(net::Send(p.client, text, 5), 5);
        net::MoveResult moved = copy.Move(p.server, file, 100);
        EXPECT_EQ(moved.status, net::MoveStatus::Moved);
        EXPECT_EQ(moved.bytes, 5u);
    }
    char back[16] = {};
    // Reads from offset 0 whatever the file position is after the two writes. Two transfers of 5
    // bytes make 10; any leftover "stale" would change the count or the text.
    EXPECT_EQ(pread(file, back, sizeof back, 0), 10);
    EXPECT_STREQ(back, "freshagain");
    close(read_only);
    close(file);
    unlink(name);
}

TEST(NetSocket, UrgentDataArrivesInlineWhenAsked) {
    Pair p;
    // Set before the urgent byte is sent. Without it TCP keeps that byte out of the ordinary
    // stream, and the loop would wait for a third byte that never comes.
    ASSERT_TRUE(net::SetOobInline(p.server, true));
    EXPECT_EQ(net::Send(p.client, "ab", 2), 2);
    EXPECT_EQ(net::SendUrgent(p.client, "!", 1), 1);
    std::string got;
    char buf[8];
    // A stream keeps no message borders and a read may stop at the urgent mark, so "ab" and "!"
    // can arrive separately.
    while (got.size() < 3) {
        ssize_t n = net::Recv(p.server, buf, sizeof buf);
        ASSERT_GT(n, 0);
        got.append(buf, static_cast<size_t>(n));
    }
    EXPECT_EQ(got, "ab!");
}

TEST(NetSocket, ConnectionRefusedGivesItsCode) {
    // A port that was just free: nothing listens there.
    int probe = net::Socket(SOCK_STREAM, 0);
    ASSERT_TRUE(net::Bind(probe, Loopback(0)));
    sockaddr_in at{};
    ASSERT_TRUE(net::LocalAddress(probe, &at));
    net::Close(probe);

    int fd = net::Socket(SOCK_STREAM, 0);
    EXPECT_FALSE(net::Connect(fd, at));
    // Read before net::Close, which is a further call that could change the last error.
    EXPECT_EQ(net::LastError(), net::kErrConnectionRefused);
    net::Close(fd);
}

TEST(NetSocket, AddressesAndNames) {
    net::Address a{};
    a.sin_family = AF_INET;
    EXPECT_TRUE(net::ParseDottedAddress("127.0.0.1", &a.sin_addr));
    char text[64];
    EXPECT_STREQ(net::AddressText(a, text), "127.0.0.1");
    // 999 does not fit in one byte of an address, so the text is rejected and the last error is
    // set.
    EXPECT_FALSE(net::ParseDottedAddress("999.1.1.1", &a.sin_addr));
    EXPECT_EQ(net::LastError(), net::kErrHostNotFound);

    std::vector<net::Address> found;
    ASSERT_TRUE(net::ResolveHostAddresses("localhost", 21, &found));
    // A name may resolve to several addresses in any order, so one loopback entry among them is
    // enough.
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const net::Address& f) {
        return f.sin_family == AF_INET && f.sin_addr.s_addr == htonl(INADDR_LOOPBACK);
    }));

    EXPECT_EQ(net::ProtocolNumber("tcp"), 6);
    EXPECT_EQ(net::ProtocolNumber("no-such-protocol"), -1);
}

TEST(NetSocket, CloseOfABadDescriptorFails) {
    // Relies on the test process not having descriptor 9999 open.
    EXPECT_FALSE(net::Close(9999));
    EXPECT_EQ(net::LastError(), net::kErrNotSocket);
}

TEST(NetErrors, SystemCodesMapToTheProgramsCodes) {
    struct Case {
        int err;
        int code;
    };
    // The mapping is not one to one: EPIPE shares 10053 with ECONNABORTED, and ENETDOWN shares
    // 10050 with ENETUNREACH, so a code cannot be turned back into its errno.
    const Case cases[] = {
        {ECONNREFUSED, 10061}, {ETIMEDOUT, 10060},     {ECONNRESET, 10054}, {ECONNABORTED, 10053},
        {EPIPE, 10053},        {EHOSTUNREACH, 10065},  {ENETDOWN, 10050},   {ENETUNREACH, 10050},
        {EADDRINUSE, 10048},   {EADDRNOTAVAIL, 10049}, {ENOTCONN, 10057},   {EMFILE, 10024},
        {ENOBUFS, 10055},      {EINTR, 10004},         {EBADF, 10038},
    };
    for (const Case& c : cases) EXPECT_EQ(net::ErrorFromErrno(c.err), c.code) << strerror(c.err);

    EXPECT_EQ(net::ErrorFromResolver(EAI_NONAME), 11001);
    EXPECT_EQ(net::ErrorFromResolver(EAI_AGAIN), 11002);
    EXPECT_EQ(net::ErrorFromResolver(EAI_FAIL), 11003);
    EXPECT_EQ(net::ErrorFromResolver(EAI_NODATA), 11004);
}

}  // namespace
