#pragma once
// How a socket call blocks: the descriptor is non-blocking and the calling
// thread polls it in short slices, running its blocking hook between them,
// so the thread's user interface stays alive while it waits.

namespace net {

// Called between two slices of a wait; returns whether it handled an event.
using BlockingHookFn = bool (*)();

// Installs the calling thread's hook (nullptr: none).
void SetBlockingHook(BlockingHookFn hook);

// Whether the calling thread is waiting inside a socket call (true in code
// that its blocking hook runs).
bool IsBlocking();

// Ends a waiting call at once with kErrInterrupted: the calling thread's own
// call when it is waiting (from its blocking hook), else the calls waiting
// on every other thread. Returns false when no call was waiting.
bool CancelBlockingCall();

// Waits until fd is ready for events (POLLIN, POLLOUT, ...). Returns 0, or
// an error code: kErrInterrupted when cancelled, kErrInProgress when the
// thread already waits in another call (its blocking hook issued this one),
// kErrTimedOut once limit_ms have passed (a negative limit: no limit).
// An fd of -1 is never ready: a pause that the hook and Cancel still run in.
int WaitUntilReady(int fd, short events, int limit_ms = -1);

}  // namespace net
