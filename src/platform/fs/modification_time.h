#pragma once
// A file's modification time, read and set.

#include <cstdint>
#include <ctime>

namespace fs {

// Sets the modification time of the regular file at path (a symbolic link
// means its target) and leaves its access time; a device, a FIFO or a
// folder keeps its own. 0 on success, else -1 with errno set.
int SetModificationTime(const char* path, int64_t seconds, long nanoseconds);

// The modification time of the regular file at path, in *when; false for
// anything else or when it cannot be read.
bool ModificationTime(const char* path, std::time_t* when);

}  // namespace fs
