#include "platform/process/quit_signals.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace {

// Read by every thread that waits, written by the handler on whichever
// thread the signal lands: a lock-free atomic is safe for both, where a
// volatile sig_atomic_t is so only within one thread.
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);
int g_pipe[2] = {-1, -1};

void OnQuitSignal(int signal) {
    g_signal = signal;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(g_pipe[1], &byte, 1);
}

}  // namespace

void InstallQuitSignals() {
    if (g_pipe[0] != -1 || pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait that the signal interrupts looks at it at once.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int QuitSignal() { return g_signal; }

int QuitSignalFd() { return g_pipe[0]; }
