#pragma once

struct Session;
// ABOR in the middle of a transfer. The server answers it as well as the
// transfer command: 426 for the broken transfer and then 226 for the ABOR;
// or, when the transfer had ended first, its 226 and then 225 or 226 for
// the ABOR; or one reply for both. Every one of them has to be read, or
// each later command reads the reply meant for the one before it.

// Sends "ABOR" on ctrl_skt as urgent data.
void SendAbort(Session& session);

// The completion reply of a transfer and, after an ABOR, the ABOR's own
// reply; returns the class of the first.
int ReadCompletion(Session& session, int ctrl);
