#include "platform/net/socket_to_file.h"

#include "platform/net/blocking_wait.h"
#include "platform/net/error_codes.h"
#include "platform/net/stream_layer.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace net {

namespace {

// As much as one receive step may bring: the pipe is made this large, so
// one splice can take a whole step from the socket.
constexpr int kPipeBytes = 1 << 20;

// Errors that mean the kernel has no such path for these descriptors.
bool NoKernelPath(int err) { return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == ESPIPE; }

MoveResult SocketFailed(int code) {
    SetLastError(code);
    return {MoveStatus::SocketError};
}

}  // namespace

SocketToFile::~SocketToFile() { ClosePipe(); }

void SocketToFile::Begin() {
    if (held_ > 0) ClosePipe();
    if (pipe_[0] >= 0) return;
    if (pipe2(pipe_, O_CLOEXEC) != 0) {
        pipe_[0] = pipe_[1] = -1;
        return;
    }
    // The default of 64 KiB would do as well, in more steps.
    fcntl(pipe_[1], F_SETPIPE_SZ, kPipeBytes);
}

void SocketToFile::ClosePipe() {
    for (int& fd : pipe_) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    held_ = 0;
}

MoveResult SocketToFile::Move(int socket, int file, std::size_t max) {
    // What a stream layer receives is not the plain bytes: those the layer
    // alone can give.
    if (pipe_[0] < 0 || LayerOf(socket)) return {MoveStatus::Unsupported};
    ssize_t got;
    for (;;) {
        got = splice(socket, nullptr, pipe_[1], nullptr, max, SPLICE_F_MOVE | SPLICE_F_NONBLOCK);
        if (got >= 0) break;
        int err = errno;
        if (err == EINTR) continue;
        if (NoKernelPath(err)) {
            ClosePipe();
            return {MoveStatus::Unsupported};
        }
        if (!WouldBlock(err)) return SocketFailed(ErrorFromErrno(err));
        if (int wait_error = WaitUntilReady(socket, POLLIN)) return SocketFailed(wait_error);
    }
    if (got == 0) return {MoveStatus::End};

    auto received = static_cast<std::size_t>(got);
    held_ = received;
    while (held_ > 0) {
        ssize_t put = splice(pipe_[0], nullptr, file, nullptr, held_, SPLICE_F_MOVE);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && NoKernelPath(errno)) {
            MoveResult copied = DrainByCopy(file, held_);
            copied.bytes = received;
            return copied;
        }
        if (put <= 0) return {MoveStatus::FileError, received, put < 0 ? errno : EIO};
        held_ -= static_cast<std::size_t>(put);
    }
    return {MoveStatus::Moved, received};
}

MoveResult SocketToFile::DrainByCopy(int file, std::size_t bytes) {
    // The pipe goes afterwards: every later step receives by copy too.
    char buffer[1 << 16];
    MoveResult result{MoveStatus::Moved, bytes};
    while (bytes > 0 && result.status == MoveStatus::Moved) {
        ssize_t r = read(pipe_[0], buffer, std::min(bytes, sizeof buffer));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            result = {MoveStatus::FileError, 0, r < 0 ? errno : EIO};
            break;
        }
        bytes -= static_cast<std::size_t>(r);
        for (ssize_t at = 0; at < r;) {
            ssize_t w = write(file, buffer + at, static_cast<std::size_t>(r - at));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                result = {MoveStatus::FileError, 0, w < 0 ? errno : EIO};
                break;
            }
            at += w;
        }
    }
    ClosePipe();
    return result;
}

}  // namespace net
