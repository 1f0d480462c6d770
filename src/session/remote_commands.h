#pragma once

struct Session;
// Single-reply commands on the remote file system. Each returns the reply
// class of the last command sent (2 = done), 0 when nothing was sent.

// An empty name returns 2 at once.
int ChangeDir(Session& session, int ctrl, const char* name);
int PrintDir(Session& session, int ctrl);
int MakeDir(Session& session, int ctrl, const char* name);
int RemoveDir(Session& session, int ctrl, const char* name);
int DeleteFile(Session& session, int ctrl, const char* name);
// A command typed by the user, sent as it is; "LIST..." and "NLST..." are
// received into the listing file instead of the log.
int RemoteCommand(Session& session, int ctrl, const char* text);

// For the reply class of what the user asked the host for: a refusal
// (class 4 or 5) stays in the message area over what follows it until the
// user's next command. Returns cls. The commands above do this themselves.
int KeepRefusalInView(Session& session, int cls);
