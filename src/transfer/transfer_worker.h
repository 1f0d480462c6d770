#pragma once
// The one worker thread that transfers the selected files while the main
// window stays usable. Started, stopped and waited for on the UI thread.

#include <cstddef>
#include <functional>

#include "session/engine_questions.h"

struct Session;

// Runs body on a new worker thread for the session, which must outlive the
// worker; false (and nothing runs) while the last worker has not returned
// yet.
bool StartTransferWorker(Session& session, std::function<void(Session&)> body);
// Whether a worker thread has been started and has not returned.
bool TransferWorkerRunning();
// Whether the running worker was told to stop: it then ends without
// touching the lists or asking the window for anything more.
bool TransferWorkerStopping();
// The user's Cancel while a worker runs. The session's cancel flag is
// cleared by every command exchange, so a Cancel pressed between two
// replies would be lost; this one lasts until the next worker starts.
void NoteTransferCancel();
bool TransferCancelPressed();
// Runs the worker's last request to the window (the remote refresh), which
// can take as long as a listing. A stop issued from inside it cannot wait
// for the worker, which waits for it; the worker is joined afterwards.
void RunFinalWindowRequest(void (*request)());
// The window's prompt (Questions().Prompt). Asked by the worker, it runs on the
// UI thread in a modal loop, and a stop issued from inside that loop cannot
// wait for the worker, which waits for the loop: the stop ends the prompt
// as cancelled instead, and the worker is joined afterwards. A worker told
// to stop gets no more prompts (0, as cancelled).
int WorkerPrompt(PromptKind kind, int help_topic, char* buffer, size_t size, const char* text);
// Stops a running worker without letting it finish its file: sets the
// session's cancel flag, keeps cancelling its socket waits and handles the
// window's events until it has returned, then joins it; from inside the
// worker's final request or prompt only tells it to stop (see above).
// Nothing when none runs.
void StopTransferWorker();
// Waits, handling the window's events, until the worker has returned by
// itself, and joins it.
void WaitForTransferWorker();
