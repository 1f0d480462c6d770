#include "common/worker_busy.h"

#include <mutex>

namespace {

// The program's one lock. A static mutex exists before start-up runs and
// outlives the main window, so no caller can meet it uncreated or deleted.
std::mutex g_worker_lock;
bool g_worker_busy = false;

}  // namespace

void SetWorkerBusy(bool busy) {
    std::lock_guard lock(g_worker_lock);
    g_worker_busy = busy;
}

bool WorkerBusy() {
    std::lock_guard lock(g_worker_lock);
    return g_worker_busy;
}
