#pragma once
// Single-reply commands on the remote file system. Each returns the reply
// class of the last command sent (2 = done), 0 when nothing was sent.

// An empty name returns 2 at once.
int ChangeDir(int ctrl, const char* name);
int PrintDir(int ctrl);
int MakeDir(int ctrl, const char* name);
int RemoveDir(int ctrl, const char* name);
int DeleteFile(int ctrl, const char* name);
// A command typed by the user, sent as it is; "LIST..." and "NLST..." are
// received into the listing file instead of the log.
int RemoteCommand(int ctrl, const char* text);

// For the reply class of what the user asked the host for: a refusal
// (class 4 or 5) stays in the message area over what follows it until the
// user's next command. Returns cls. The commands above do this themselves.
int KeepRefusalInView(int cls);
