#pragma once
// Host types: the kinds of FTP server whose listings and commands the
// program knows, by code (6000 = detect automatically), and their detection.

#include "common/host_type_codes.h"

struct Session;

// The display name of a code; "" for a code outside the list.
const char* HostTypeName(int code);

// Whether the host's file system takes two names that differ only in
// letter case for one name. The UNIX hosts tell them apart, and so does an
// undetected host or an unknown code, whose listings are read as UNIX ones.
bool HostIgnoresNameCase(int code);

// Applies the greeting-banner rules to one reply line while the host type in
// use is automatic; returns the host type in use.
int DetectFromBanner(Session& session, const char* line);

// Asks SYST (while automatic) and HELP, sets the capability flags, enables
// the remote MkDir, RmDir, Rename and Delete buttons and sets host_detected.
void DetectHostType(Session& session, int sock);
