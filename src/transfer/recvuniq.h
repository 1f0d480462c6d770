#pragma once
// The local name under which a remote file is received.

#include <cstddef>

// The size of a received file's local name, and of a prompt's answer.
inline constexpr size_t kNameSize = 144;

// Writes into local_name (size bytes, kNameSize for a received file) the remote
// name as the file system of folder (the current directory when nullptr)
// takes it: whole when it is shorter than the name limit and 150
// characters, else reduced to eight-plus-three; numbered 000 to 098 while a
// file of that name exists in folder when RECU is on. For host type 6029 a reduced remote name has its blank
// runs squeezed in place, and the caller goes on with the changed text.
// Always 1.
int recvuniq(char* local_name, size_t size, char* remote_name, const char* folder = nullptr);
