#pragma once
// A file keeps its modification time across a transfer (the profile's
// KEEPTIME): a received file takes the server's, a sent file's own is set
// on the server. Each runs after a transfer that completed; whatever the
// server refuses or does not offer leaves the file with the time the
// transfer gave it, and the transfer's result stands.

#include <string>

struct Session;

// The time of the remote file: the modify fact of the machine listing the
// file was chosen from, unless that listing is older than the binary file
// received (its size differs), else the answer to MDTM.
void KeepReceivedTime(Session& session, const std::string& remote_name, const std::string& local_path,
                      bool binary);

// MFMT with the local file's time, under the name the file was stored as.
void KeepSentTime(Session& session, const std::string& local_path, const std::string& remote_name);
