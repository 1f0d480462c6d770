#pragma once
// Whether a transfer or a remote listing runs, on the worker thread or
// inline. Remote commands, connects and drops test it and do nothing while
// it is set. Each call takes the program's one lock for the single read or
// write, so the flag can be tested from any thread.

void SetWorkerBusy(bool busy);
bool WorkerBusy();
