#pragma once
// An advisory lock (flock) on a lock file beside a profile file, held by a
// writer across its read, change and rename. Without it two processes
// writing one file would each rename their own version over the other's
// and lose its keys. The lock file stays: removing it would let a third
// writer lock a new one while the second still holds the old.

#include <string>

class ProfileFileLock {
public:
    // Waits for the lock of target (the file's real path). Where no lock
    // file can be made (a folder that cannot be written to), it holds no
    // lock: the write then fails on its own.
    explicit ProfileFileLock(const std::string& target);
    ~ProfileFileLock();
    ProfileFileLock(const ProfileFileLock&) = delete;
    ProfileFileLock& operator=(const ProfileFileLock&) = delete;

private:
    int fd_ = -1;
};
