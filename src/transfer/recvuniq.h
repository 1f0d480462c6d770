#pragma once
// The local name under which a remote file is received.

#include <cstddef>

#include "transfer/server_name.h"

// The size of a received file's local name, and of a prompt's answer.
inline constexpr size_t kNameSize = 144;

// Writes into local_name (size bytes, kNameSize for a received file) the remote
// name as the file system of folder (the current directory when nullptr)
// takes it: whole when it is shorter than the name limit and 150
// characters, else reduced to eight-plus-three; numbered 000 to 098 while a
// file of that name exists in folder when RECU is on and the caller allows
// numbering (a command-line transfer does not). A name from the server
// is first reduced to its last component, so that it names a file of folder
// itself; one the user typed may name a path below it. For host_type 6029 a
// reduced remote name has its blank runs squeezed in place, and the caller
// goes on with the changed text. Always 1.
int recvuniq(char* local_name, size_t size, char* remote_name, NameFrom from, int host_type,
             const char* folder = nullptr, bool numbering = true);
