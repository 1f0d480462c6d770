#pragma once
// The loops that move the bytes of one transfer between the data connection
// and a local file, with the progress display running.

#include "session/transfer_settings.h"

struct Session;

// Sends the open local file (read from its current position) on the data
// connection; binary false turns LF into CR LF. path is for the messages.
// Returns 1 when the loop ran, 0 when it could not start, -1 when it stopped
// early on a read or send failure.
int SendLoop(Session& session, int data_skt, int file, const char* path, bool binary,
             const TransferSettings& settings);

// Receives the data connection's bytes into path (created or truncated);
// binary false turns CR LF into LF. A failed write sends "ABOR" on ctrl_skt
// as urgent data. Returns 1, or 0 when nothing was received because of a
// receive error, or -1 when the file is short whatever the server says: a
// receive error ended it after some data, or fewer bytes came on the wire
// than the status text (the preliminary reply) announced.
int ReceiveLoop(Session& session, int data_skt, const char* path, bool binary,
                const TransferSettings& settings);
