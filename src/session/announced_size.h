#pragma once
// The size a preliminary reply announces, as in "150 Opening BINARY mode
// data connection for a.zip (100000 bytes)": the progress bar's 100 % and
// the byte count a download must reach on the wire.

#include <cstdint>

struct Session;

// The byte count announced in a status text: the number after the last "("
// when the text from there says "bytes", or times 1024 when it says "k".
// 0 when there is none or it does not fit.
int64_t ExpectedSizeFromStatus(const char* status_text);

// Whether a download that brought received bytes (as counted on the wire)
// is whole by the size its preliminary reply (status_text) announced; a
// short one is logged with both numbers. This holds in ASCII too: a server
// announces its stored size, and the wire form of a text file is never
// shorter than that, whether the server ends its lines in LF or in CR LF.
bool ReceivedAnnouncedSize(Session& session, const char* status_text, int64_t received);
