#pragma once
// What the server tells of one of its files when asked (RFC 3659), and the
// time it is told to give one. Each command goes out only where the server
// offered it after the login (Session::features); a refusal is logged with
// its reply like any other and leaves nothing known.

#include <cstdint>
#include <ctime>
#include <optional>

#include "session/ftp_time.h"

struct Session;

// The size "SIZE name" answers in the representation type in use (213 and
// a byte count); 0 when unknown.
int64_t AskRemoteSize(Session& session, int ctrl, const char* name);

// The modification time "MDTM name" answers (213 and a time in UTC).
std::optional<FileTime> AskRemoteTime(Session& session, int ctrl, const char* name);

// "MFMT YYYYMMDDHHMMSS name": the file's modification time set on the
// server. Returns the reply class, 0 when nothing was sent.
int SetRemoteTime(Session& session, int ctrl, const char* name, std::time_t when);
