#pragma once
// NOOPs that keep the window's session open while it has nothing to do,
// every KEEPALIVE seconds of its live profile: servers end control
// connections that stay silent for long.

// After a login: starts the NOOPs when the live profile asks for them.
void StartKeepAlive();
// When the session closes; nothing when none run.
void StopKeepAlive();
// One tick: a NOOP, and its reply read, when the session is logged in and
// idle. Exposed for the timer only.
void KeepAliveTick();
