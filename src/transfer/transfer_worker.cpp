#include "transfer/transfer_worker.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/gui/platform.h"
#include "platform/net/blocking_wait.h"
#include "session/session.h"

namespace {

std::thread g_worker;
std::atomic<bool> g_running{false};
// The session the running worker acts on, which a stop aborts.
std::atomic<Session*> g_worker_session{nullptr};
std::atomic<bool> g_stopping{false};
std::atomic<bool> g_final_request{false};
std::atomic<bool> g_cancel_pressed{false};
// While the UI thread carries out a prompt of the worker.
std::atomic<bool> g_in_prompt{false};
thread_local bool t_on_worker = false;

// The worker asks the UI thread for its prompts and list updates and waits
// for the answer, so whoever waits for the worker keeps those coming.
void WaitForReturn(bool cancel) {
    while (g_running) {
        if (cancel) net::CancelBlockingCall();
        if (gui::HasPlatform()) gui::GetPlatform().PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (g_worker.joinable()) g_worker.join();
    g_stopping = false;
}

}  // namespace

bool StartTransferWorker(Session& session, std::function<void(Session&)> body) {
    if (g_running) return false;
    if (g_worker.joinable()) g_worker.join();
    g_stopping = false;
    g_cancel_pressed = false;
    g_worker_session = &session;
    g_running = true;
    g_worker = std::thread([&session, body = std::move(body)] {
        t_on_worker = true;
        body(session);
        g_running = false;
    });
    return true;
}

bool TransferWorkerRunning() { return g_running; }

bool TransferWorkerStopping() { return g_stopping; }

void NoteTransferCancel() {
    if (g_running) g_cancel_pressed = true;
}

bool TransferCancelPressed() { return g_cancel_pressed; }

void RunFinalWindowRequest(void (*request)()) {
    g_final_request = true;
    request();
    g_final_request = false;
}

int WorkerPrompt(PromptKind kind, int help_topic, char* buffer, size_t size, const char* text) {
    if (!t_on_worker || !gui::HasPlatform()) return Questions().Prompt(kind, help_topic, buffer, size, text);
    // Looked at on the UI thread, where the stop is issued, so that a stop
    // either comes first and no prompt opens, or finds this one open.
    int answer = 0;
    gui::GetPlatform().RunOnUiThread([&] {
        if (g_stopping) return;
        g_in_prompt = true;
        answer = Questions().Prompt(kind, help_topic, buffer, size, text);
        g_in_prompt = false;
    });
    return answer;
}

void StopTransferWorker() {
    if (!g_running) {
        if (g_worker.joinable()) g_worker.join();
        return;
    }
    g_stopping = true;
    g_worker_session.load()->state.aborted = true;
    if (g_final_request) {
        net::CancelBlockingCall();
        return;
    }
    if (g_in_prompt) {
        Questions().CancelPrompt();
        return;
    }
    WaitForReturn(true);
}

void WaitForTransferWorker() { WaitForReturn(false); }
