#include "session/transfer_loops.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/message_log.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"
#include "platform/net/blocking_wait.h"
#include "platform/net/error_codes.h"
#include "platform/net/socket_calls.h"
#include "platform/net/socket_to_file.h"
#include "session/abort_transfer.h"
#include "session/announced_size.h"
#include "session/control_connection.h"
#include "session/engine_questions.h"
#include "session/failure_reason.h"
#include "session/session.h"
#include "session/session_state.h"
#include "session/transfer_progress.h"
#include "session/transfer_type.h"

namespace {

// Every step of a transfer moves up to this much: few enough calls that
// they cost nothing beside the copying, small enough that a cancel takes
// effect after a moment. RBP and SBP stay settings, but the step no longer
// follows them: the kernel segments the stream whatever the call size.
constexpr size_t kStepSize = 1 << 20;

// Where the bytes pass through our memory (uploads, ASCII, and sockets or
// files the kernel cannot splice between), they are staged in the session's
// buffers. Only one transfer runs on a session at a time, so one buffer
// serves both directions.
constexpr size_t kStageSize = kStepSize;

char* Stage(Session& session) {
    auto& stage = session.buffers.stage;
    if (!stage) stage = std::make_unique<char[]>(kStageSize);
    return stage.get();
}

// ASCII uploads grow by at most one CR per byte read.
char* Encoded(Session& session) {
    auto& encoded = session.buffers.encoded;
    if (!encoded) encoded = std::make_unique<char[]>(2 * kStageSize);
    return encoded.get();
}

// A receive into the stage gets at least this much room; when less is
// left, the stage goes to the file first.
constexpr size_t kLeastReceive = kStageSize / 4;

// The user's chance to press Cancel between two blocks. Through the
// blocking hook, so that a command the user starts from there is refused
// rather than left waiting for this very loop to end.
void PumpEvents() { BlockingHook(); }

bool WriteAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Reads until n bytes, the end of the file or an error; *error is then the
// error number, and the bytes read before it are returned.
size_t ReadFull(int fd, char* data, size_t n, int* error) {
    size_t got = 0;
    *error = 0;
    while (got < n) {
        ssize_t r = read(fd, data + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            if (r < 0) *error = errno;
            break;
        }
        got += static_cast<size_t>(r);
    }
    return got;
}

// Creates path, or empties it. The file is almost always empty already
// (the new temporary file of a download): truncating that would make ext4
// start writing the whole download out to the disk from within close, as it
// protects files that are emptied and rewritten in place.
// A FIFO's open would wait for its reader without end, beyond the time-out
// and Cancel: opened without waiting, it refuses until a reader is there,
// and the program waits for that reader as it waits for a socket.
int OpenForWriting(Session& session, const char* path) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK;
    constexpr int kRetryMs = 10;
    int fd = open(path, kFlags, 0666);
    if (fd < 0 && errno == ENXIO) {
        StartTimeout(session);
        while (fd < 0 && errno == ENXIO) {
            if (session.state.aborted || net::WaitUntilReady(-1, 0, kRetryMs) == net::kErrInterrupted) {
                errno = EINTR;
                break;
            }
            fd = open(path, kFlags, 0666);
        }
        const int err = errno;
        StopTimeout(session);
        errno = err;
    }
    if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0 && ftruncate(fd, 0) != 0) {
        int err = errno;
        close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

// Sends all of data, as SendAll does. The reply time-out bounds each wait
// for the peer to take more, not the whole piece: a slow peer that keeps
// taking data is never cut off.
size_t SendTimed(Session& session, int sock, const char* data, size_t length) {
    size_t sent = 0;
    while (sent < length) {
        StartTimeout(session);
        ssize_t n = net::Send(sock, data + sent, length - sent);
        int error = n < 0 ? net::LastError() : net::kErrConnectionAborted;
        StopTimeout(session);
        if (n <= 0) {
            ReportSocketError(session, "send", error);
            break;
        }
        sent += static_cast<size_t>(n);
    }
    return sent;
}

void EndLoop(Session& session) {
    --session.state.busy;
    ShowProgress(session, 0, 0, 0, 0);
    CloseStatusDisplay(session);
}

}  // namespace

int SendLoop(Session& session, int data_skt, int file, const char* path, bool binary,
             const TransferSettings& settings) {
    char* const stage = Stage(session);
    char* const encoded = binary ? nullptr : Encoded(session);
    SessionState& s = session.state;
    if (data_skt == -1 || !s.connected) return 0;
    ++s.busy;
    s.sending = true;
    s.aborted = false;

    struct stat st {};
    bool have_size = fstat(file, &st) == 0;
    const char* kind = s.type_in_use == 'A' ? "ASCII" : "BINARY";
    if (have_size)
        std::snprintf(s.status_text, sizeof s.status_text, "Sending %s file %s (%lld bytes)", kind, path,
                      static_cast<long long>(st.st_size));
    else
        std::snprintf(s.status_text, sizeof s.status_text, "Sending %s file %s", kind, path);
    int64_t size = have_size ? st.st_size : 0;
    s.announced_size = size;

    OpenStatusDisplay(session, kStatusUpload, settings.hash);
    ShowProgress(session, 0, 0, 0, 0);

    // The file is read in whole pieces, each sent in one call: sendfile
    // would spare the copy, but against a server on this machine it is the
    // slower way.
    int64_t total = 0;
    bool failed = false;
    bool whole = false;
    int64_t start = NowMs();
    while (!s.aborted) {
        int read_error = 0;
        size_t piece = ReadFull(file, stage, kStageSize, &read_error);
        const bool at_end = piece < kStageSize;
        const char* out = stage;
        size_t length = piece;
        if (!binary) {
            length = EncodeAsciiLineEnds(stage, piece, encoded);
            out = encoded;
        }
        size_t sent = SendTimed(session, data_skt, out, length);
        total += static_cast<int64_t>(sent);
        // SendTimed has reported the error; with the connection gone the
        // rest of the file could only fill the log with the same message.
        failed = sent < length;
        if (read_error != 0 && !failed) {
            LogFailureReason(session, "failed to read file %s (%u)", path, static_cast<unsigned>(read_error));
            failed = true;
        }
        if (failed) break;
        ShowProgress(session, total, start, NowMs(), size);
        PumpEvents();
        if (at_end) {
            whole = true;
            break;
        }
    }
    int64_t end = NowMs();
    // A Cancel between two pieces ends the loop with the file half sent;
    // the server takes the closed connection for the end of the file and
    // confirms it, so that must not count as done.
    failed = failed || !whole;
    LogTransferSummary(session, "Transmitted", total, start, end, failed || s.aborted);
    RingTransferBell(settings);
    EndLoop(session);
    return failed ? -1 : 1;
}

int ReceiveLoop(Session& session, int data_skt, const char* path, bool binary,
                const TransferSettings& settings) {
    char* const stage = Stage(session);
    SessionState& s = session.state;
    if (data_skt == -1 || !s.connected) return 0;
    ++s.busy;
    s.sending = false;
    StopTimeout(session);
    s.aborted = false;

    OpenStatusDisplay(session, kStatusDownload, settings.hash);
    ShowProgress(session, 0, 0, 0, 0);

    int file = OpenForWriting(session, path);
    bool open_failed = file < 0;
    if (open_failed)
        LogFailureReason(session, "failed to open file %s (%u)", path, static_cast<unsigned>(errno));

    // Binary data go from the socket to the file inside the kernel, unless
    // the kernel cannot write this file that way. One transfer runs on a
    // session at a time, so the session's pipe serves all of its own.
    net::SocketToFile& kernel_copy = session.buffers.kernel_copy;
    bool splicing = binary && file >= 0;
    if (splicing) kernel_copy.Begin();
    // Otherwise each receive goes straight into the stage after the bytes
    // before it. fill counts the converted bytes there; held is 1 when a CR
    // follows them whose LF may open the next receive, so it waits there too.
    size_t fill = 0;
    size_t held = 0;
    bool write_failed = false;
    auto write_failure = [&] {
        write_failed = true;
        SendAbort(session);
        s.aborted = true;
        // Where nobody could click the box away (a script's transfer), the
        // log and the failed result say it.
        KeepFailureReason(session, "File error on WRITE! Aborted");
        if (settings.unattended)
            LogMessage("File error on WRITE! Aborted");
        else
            Questions().MessageBox("File error on WRITE! Aborted", "Transfer", gui::kMbOk | gui::kMbIconStop);
    };
    int64_t total = 0;
    ssize_t n = 0;
    int recv_error = 0;
    int64_t start = NowMs();
    while (!s.aborted) {
        // A data connection that opens and then stays silent ends at the
        // reply time-out, as a silent control connection does.
        if (splicing) {
            StartTimeout(session);
            net::MoveResult step = kernel_copy.Move(data_skt, file, kStepSize);
            StopTimeout(session);
            if (step.status == net::MoveStatus::Unsupported) {
                splicing = false;
                continue;
            }
            n = step.status == net::MoveStatus::SocketError ? -1 : static_cast<ssize_t>(step.bytes);
            if (n <= 0) {
                if (n < 0) recv_error = net::LastError();
                break;
            }
            if (step.status == net::MoveStatus::FileError) write_failure();
            total += n;
            ShowProgress(session, total, start, NowMs(), s.expected_size);
            PumpEvents();
            continue;
        }
        StartTimeout(session);
        n = net::Recv(data_skt, stage + fill + held, kStageSize - fill - held);
        if (n < 0) recv_error = net::LastError();
        StopTimeout(session);
        if (n <= 0) break;
        if (binary) {
            fill += static_cast<size_t>(n);
        } else {
            AsciiDecoder decoder;
            bool lone_cr;  // never: the held CR is in the data again
            fill += decoder.Decode(stage + fill, held + static_cast<size_t>(n), &lone_cr);
            held = decoder.held_cr ? 1 : 0;
            if (held) stage[fill] = '\r';
        }
        if (file < 0 || fill + held + kLeastReceive > kStageSize) {
            if (file >= 0 && WriteAll(file, stage, fill)) {
                if (held) stage[0] = '\r';
                fill = 0;
            } else {
                write_failure();
            }
        }
        total += n;
        ShowProgress(session, total, start, NowMs(), s.expected_size);
        PumpEvents();
    }
    // What was received reaches the file even when the transfer was broken
    // off; a CR still held at the end stood alone.
    if (file >= 0 && !write_failed && fill + held > 0 && !WriteAll(file, stage, fill + held)) write_failure();
    int64_t end = NowMs();
    if (file >= 0) close(file);

    if (n < 0) {
        ReportSocketError(session, "recv", recv_error);
        if (total == 0) {
            RingTransferBell(settings);
            EndLoop(session);
            return 0;
        }
    }
    // The server takes a connection that ends early for the end of the file
    // and confirms it: a broken or short download is known only here.
    const bool short_data = n < 0 || !ReceivedAnnouncedSize(session, total);
    LogTransferSummary(session, "Received", total, start, end, open_failed || s.aborted || short_data);
    RingTransferBell(settings);
    if (s.aborted) {
        net::Shutdown(data_skt, SHUT_RD);
        LogMessage("You MAY have to press Cancel and/or Close this connection.");
    }
    EndLoop(session);
    return short_data ? -1 : 1;
}
