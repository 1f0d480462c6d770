#pragma once
// The size a preliminary reply announces, as in "150 Opening BINARY mode
// data connection for a.zip (100000 bytes)": the progress bar's 100 % and
// the byte count a download must reach on the wire. Read once, where the
// reply arrives, and kept in the session state as announced_size.

#include <cstdint>

struct Session;

// A download's status: its text is the first line of the preliminary
// reply, its announced size the byte count after the last "(" of that
// text when the text from there says "bytes", or times 1024 when it says
// "k"; 0 when there is none or it does not fit.
void SetStatusFromReply(Session& session, const char* reply);

// Whether a download that brought received bytes (as counted on the wire)
// is whole by the size its preliminary reply announced; a short one is
// logged with both numbers. This holds in ASCII too: a server announces
// its stored size, and the wire form of a text file is never shorter than
// that, whether the server ends its lines in LF or in CR LF.
bool ReceivedAnnouncedSize(Session& session, int64_t received);
