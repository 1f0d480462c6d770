#pragma once
// Where a download's bytes go, and how they take the destination's place.
// A regular file is replaced only after a complete transfer, so that a
// failure leaves the old one untouched; what the user has in that place is
// kept: a symbolic link means its target, a device or FIFO is written
// directly, and a replaced file keeps its permission bits (and, for root,
// its owner). Where a rename would lose something (a file with several hard
// links, a folder that cannot be written to), the data go to a temporary
// file elsewhere and are copied into the file only on success.

#include <string>

struct Session;

struct DownloadTarget {
    std::string destination;  // the file that receives, links followed
    std::string temp;         // what the receive loop writes into
    bool direct = false;      // temp is the destination itself
    bool copy_back = false;   // temp is copied into the destination
};

// Prepares a download into path. False, after "FAILED TO OPEN %s FOR
// WRITE!", when the destination cannot be written. Opens nothing that could
// wait (the receive loop waits for a FIFO's reader under the time-out).
bool PrepareDownload(Session& session, const char* path, DownloadTarget& target);
// After a complete transfer: puts the data in place. False, logged, when
// that failed; the temporary file is gone either way.
bool CommitDownload(Session& session, const DownloadTarget& target);
// After a failed transfer: removes the temporary file.
void DiscardDownload(const DownloadTarget& target);
