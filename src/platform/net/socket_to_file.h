#pragma once
// Moving what a data connection receives into a file inside the kernel,
// without copying it through a buffer of ours: splice through a pipe. Each
// call waits like the other socket calls (see blocking_wait.h): in poll
// slices with the blocking hook between them, ended at once with
// kErrInterrupted by a cancel.

#include <cstddef>

namespace net {

enum class MoveStatus {
    Moved,        // bytes moved, at least one
    End,          // nothing left: the peer closed
    SocketError,  // the socket failed; the code is in LastError()
    FileError,    // the file failed; file_error holds the errno
    Unsupported,  // this socket (one with a stream layer, say) or file
                  // cannot go this way: nothing moved, the caller goes on
                  // with its own buffer
};

struct MoveResult {
    MoveStatus status;
    std::size_t bytes = 0;  // received; with FileError, some may not
                            // have reached the file
    int file_error = 0;
};

// Receives into a file through a pipe of its own, which one transfer after
// another may use.
class SocketToFile {
public:
    SocketToFile() = default;
    ~SocketToFile();
    SocketToFile(const SocketToFile&) = delete;
    SocketToFile& operator=(const SocketToFile&) = delete;

    // Starts a transfer: it goes on in the last one's pipe, or in a new one
    // when that was given up (the last transfer went without it) or still
    // holds bytes the last transfer's file did not take.
    void Begin();
    // Writes what the socket has, up to max bytes, at the file's offset;
    // waits for the first byte. Unsupported until Begin.
    MoveResult Move(int socket, int file, std::size_t max);

private:
    // The pipe's bytes into a file that cannot be spliced into.
    MoveResult DrainByCopy(int file, std::size_t bytes);
    void ClosePipe();

    int pipe_[2] = {-1, -1};
    // What the pipe holds: bytes received that have not reached the file.
    std::size_t held_ = 0;
};

}  // namespace net
