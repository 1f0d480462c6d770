/*
 * Tests blocking socket calls that run a hook while they wait and can be cancelled from the hook
 * or from another thread. SilentPeer supplies a connected client whose receive has nothing to
 * read, so Recv stays in its wait until something ends it. Results come back as -1 with the reason
 * in LastError. The hook and the globals it uses are shared by the whole process, so these tests
 * must not run at the same time in one process.
 */
#include "platform/net/blocking_wait.h"
#include "platform/net/error_codes.h"
#include "platform/net/socket_calls.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <thread>

namespace {

// A listening socket on loopback and a client connected to it; nothing is
// ever sent, so a receive on the client waits.
struct SilentPeer {
    int listener = -1, client = -1, server = -1;

    SilentPeer() {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        listener = net::Socket(SOCK_STREAM, 0);
        EXPECT_TRUE(net::Bind(listener, at));
        EXPECT_TRUE(net::Listen(listener, 1));
        // The bind asked for port 0, so the system chose one. This reads it back into the address
        // that Connect uses.
        EXPECT_TRUE(net::LocalAddress(listener, &at));
        // The connection completes in the listen queue, so one thread can connect first and accept
        // afterwards.
        client = net::Socket(SOCK_STREAM, 0);
        EXPECT_TRUE(net::Connect(client, at));
        server = net::Accept(listener, nullptr);
    }
    ~SilentPeer() {
        // The hook outlives the test unless it is cleared, and would then run in the next test's
        // waits.
        net::SetBlockingHook(nullptr);
        for (int fd : {listener, client, server})
            if (fd >= 0) net::Close(fd);
    }
};

// State the hooks below share with their test; one test at a time.
std::atomic<int> g_hook_calls{0};
std::atomic<bool> g_blocking_seen{false};
// The hooks capture nothing, so the nested call takes its socket from here and leaves its error
// here.
int g_nested_result = 0;
int g_nested_socket = -1;

TEST(NetBlocking, HookRunsWhileWaitingAndCanCancel) {
    SilentPeer p;
    g_hook_calls = 0;
    g_blocking_seen = false;
    net::SetBlockingHook([] {
        g_blocking_seen = net::IsBlocking();
        // The third call cancels, so the count must stop at exactly 3.
        if (++g_hook_calls == 3) net::CancelBlockingCall();
        return false;
    });
    EXPECT_FALSE(net::IsBlocking());
    char buf[8];
    EXPECT_EQ(net::Recv(p.client, buf, sizeof buf), -1);
    EXPECT_EQ(net::LastError(), net::kErrInterrupted);
    EXPECT_EQ(g_hook_calls, 3);
    EXPECT_TRUE(g_blocking_seen);
    EXPECT_FALSE(net::IsBlocking());
}

TEST(NetBlocking, CancelFromAnotherThreadEndsTheWait) {
    SilentPeer p;
    std::atomic<bool> done{false};
    std::thread canceller([&] {
        // A cancel that finds nothing waiting is dropped, so one sent before Recv starts would be
        // lost. Repeating it until the receive returns removes that race.
        while (!done) {
            net::CancelBlockingCall();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    char buf[8];
    ssize_t n = net::Recv(p.client, buf, sizeof buf);
    int err = net::LastError();
    done = true;
    canceller.join();
    EXPECT_EQ(n, -1);
    EXPECT_EQ(err, net::kErrInterrupted);
}

TEST(NetBlocking, CancelWithNothingWaitingIsNotKeptForLater) {
    SilentPeer p;
    EXPECT_FALSE(net::CancelBlockingCall());
    EXPECT_EQ(net::Send(p.server, "x", 1), 1);
    char buf[8];
    // The byte is received normally, which shows that the earlier cancel left no mark on this
    // call.
    EXPECT_EQ(net::Recv(p.client, buf, sizeof buf), 1);
}

TEST(NetBlocking, CallFromInsideTheHookIsRefused) {
    SilentPeer p;
    g_nested_result = 0;
    g_nested_socket = p.client;
    net::SetBlockingHook([] {
        char b[4];
        if (net::Recv(g_nested_socket, b, sizeof b) < 0) g_nested_result = net::LastError();
        // Ends the outer receive, which would otherwise wait on after the nested one was refused.
        net::CancelBlockingCall();
        return false;
    });
    char buf[8];
    EXPECT_EQ(net::Recv(p.client, buf, sizeof buf), -1);
    EXPECT_EQ(g_nested_result, net::kErrInProgress);
    // The outer call reports its own error, not the one the nested call left.
    EXPECT_EQ(net::LastError(), net::kErrInterrupted);
}

}  // namespace
