#pragma once
// The size the remote listing shows for a file, for the progress of a
// download whose server announces none, and the time a machine listing
// gives it, for the received file.

#include <cstdint>
#include <optional>
#include <string>

#include "session/session.h"

// The byte count in the size field of the file's ls-style line in the
// listing of the session's current remote directory; 0 when that listing
// shows no such line or no size for it. Only what the progress shows rests on it: a
// listing can be older than the file.
int64_t ListedFileSize(Session& session, const std::string& name);

// The modify fact of the file's line when the listing of the session's
// current remote directory is a machine listing (MLSD); nothing otherwise.
std::optional<FileTime> ListedFileTime(Session& session, const std::string& name);
