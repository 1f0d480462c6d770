/*
 * Holds an exclusive flock from construction to destruction; a signal that interrupts the wait
 * only restarts it.
 */
#include "platform/ini/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

ProfileFileLock::ProfileFileLock(const std::string& target) {
    // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor and so prolonging
    // the lock.
    fd_ = ::open((target + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
}

ProfileFileLock::~ProfileFileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}
