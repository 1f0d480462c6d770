#pragma once
// The remote working directory of a session (Session::remote_dir): the
// directory taken from the last PWD reply, or "undecipherable" when the
// reply held no usable name.

#include <string_view>

#include "session/session.h"

// Keeps at most kRemoteDirectoryChars characters of the text.
void SetRemoteDirectory(Session& session, std::string_view text);

// The text after the session's remote working directory when the text
// begins with it (letter case exact), else nullptr. An empty directory
// prefixes every text.
char* AfterRemoteDirectory(const Session& session, char* text);
