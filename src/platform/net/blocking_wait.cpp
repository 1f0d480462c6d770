#include "platform/net/blocking_wait.h"

#include "platform/net/error_codes.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

namespace net {

namespace {

// Short enough that the user interface pumped by the hook feels immediate,
// long enough that an idle wait costs nothing.
constexpr int kSliceMs = 10;

struct Waiter {
    int wake_fd = -1;
    std::atomic<bool> cancelled{false};
    bool waiting = false;
    BlockingHookFn hook = nullptr;
    // The time waited since the hook last ran: a peer that keeps the socket
    // ready at shorter intervals than a slice must not keep it from running.
    std::chrono::steady_clock::duration unhooked{};

    Waiter() { wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC); }
    ~Waiter() {
        if (wake_fd >= 0) close(wake_fd);
    }

    void Wake() {
        cancelled = true;
        uint64_t one = 1;
        if (wake_fd >= 0 && write(wake_fd, &one, sizeof one) < 0) {
            // The counter is full, so a wake-up is pending anyway.
        }
    }
    void Drain() {
        uint64_t n;
        while (wake_fd >= 0 && read(wake_fd, &n, sizeof n) > 0) {}
    }
};

std::mutex g_waiters_lock;
std::vector<Waiter*> g_waiters;  // threads inside WaitUntilReady

Waiter& ThisThread() {
    thread_local Waiter waiter;
    return waiter;
}

class WaitScope {
public:
    explicit WaitScope(Waiter& w) : w_(w) {
        std::lock_guard lock(g_waiters_lock);
        w_.Drain();
        w_.cancelled = false;
        w_.waiting = true;
        g_waiters.push_back(&w_);
    }
    ~WaitScope() {
        std::lock_guard lock(g_waiters_lock);
        w_.waiting = false;
        g_waiters.erase(std::remove(g_waiters.begin(), g_waiters.end(), &w_), g_waiters.end());
    }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    Waiter& w_;
};

}  // namespace

void SetBlockingHook(BlockingHookFn hook) { ThisThread().hook = hook; }

bool IsBlocking() { return ThisThread().waiting; }

bool CancelBlockingCall() {
    Waiter& self = ThisThread();
    std::lock_guard lock(g_waiters_lock);
    if (self.waiting) {
        self.Wake();
        return true;
    }
    for (Waiter* w : g_waiters) w->Wake();
    return !g_waiters.empty();
}

int WaitUntilReady(int fd, short events, int limit_ms) {
    Waiter& self = ThisThread();
    if (self.waiting) return kErrInProgress;
    WaitScope scope(self);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    for (;;) {
        if (self.cancelled) return kErrInterrupted;
        int slice = kSliceMs;
        if (limit_ms >= 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
            if (left <= 0) return kErrTimedOut;
            slice = static_cast<int>(std::min<long long>(slice, left));
        }
        pollfd fds[2] = {{fd, events, 0}, {self.wake_fd, POLLIN, 0}};
        const auto before = std::chrono::steady_clock::now();
        int n = poll(fds, self.wake_fd >= 0 ? 2 : 1, slice);
        self.unhooked += std::chrono::steady_clock::now() - before;
        if (n < 0 && errno != EINTR) return ErrorFromErrno(errno);
        if (self.cancelled) return kErrInterrupted;
        // Errors and hang-ups count as ready: the call itself then reports them.
        const bool ready = n > 0 && fds[0].revents != 0;
        if (self.hook && (!ready || self.unhooked >= std::chrono::milliseconds(kSliceMs))) {
            self.unhooked = {};
            self.hook();
            // Nothing has been taken from the socket yet, so a cancel from
            // the hook loses no data.
            if (self.cancelled) return kErrInterrupted;
        }
        if (ready) return 0;
    }
}

}  // namespace net
