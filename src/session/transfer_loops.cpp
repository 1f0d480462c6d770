#include "session/transfer_loops.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/message_log.h"
#include "common/program_options.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"
#include "platform/net/error_codes.h"
#include "platform/net/socket_calls.h"
#include "session/announced_size.h"
#include "session/control_connection.h"
#include "session/failure_reason.h"
#include "session/session_state.h"
#include "session/transfer_progress.h"
#include "session/transfer_type.h"
#include "session/window_seam.h"

namespace {

constexpr int kLargestBlock = 4096;

// The file side of a transfer moves in pieces this large: a read or write
// of one block of a few KiB costs the kernel more than the block's own
// recv or send. Only one transfer runs at a time, so one buffer serves both
// directions.
constexpr size_t kStageSize = 1 << 20;
char g_stage[kStageSize];

// ASCII uploads grow by at most one CR per byte read.
char g_encoded[2 * kLargestBlock];

// The user's chance to press Cancel between two blocks. Through the
// blocking hook, so that a command the user starts from there is refused
// rather than left waiting for this very loop to end.
void PumpEvents() { BlockingHook(); }

bool WriteAll(int fd, const char* data, size_t n)
{
    while (n > 0) {
        ssize_t w = write(fd, data, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Reads until n bytes, the end of the file or an error; *error is then the
// error number, and the bytes read before it are returned.
size_t ReadFull(int fd, char* data, size_t n, int* error)
{
    size_t got = 0;
    *error = 0;
    while (got < n) {
        ssize_t r = read(fd, data + got, n - got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            if (r < 0)
                *error = errno;
            break;
        }
        got += static_cast<size_t>(r);
    }
    return got;
}

// The block sizes of the options, limited to what the block buffer holds.
int SendBlockSize() { return std::clamp(g_options.sbp, 80, kLargestBlock); }
int ReceiveBlockSize() { return std::clamp(g_options.rbp, 80, kLargestBlock); }

void EndLoop()
{
    --g_session.busy;
    ShowProgress(0, 0, 0, 0);
    CloseStatusDisplay();
}

}  // namespace

int SendLoop(int data_skt, int file, const char* path, bool binary)
{
    SessionState& s = g_session;
    if (data_skt == -1 || !s.connected)
        return 0;
    ++s.busy;
    s.sending = true;
    s.aborted = false;

    struct stat st{};
    bool have_size = fstat(file, &st) == 0;
    const char* kind = s.type_in_use == 'A' ? "ASCII" : "BINARY";
    if (have_size)
        std::snprintf(s.status_text, sizeof s.status_text, "Sending %s file %s (%lld bytes)", kind,
                      path, static_cast<long long>(st.st_size));
    else
        std::snprintf(s.status_text, sizeof s.status_text, "Sending %s file %s", kind, path);
    int64_t size = have_size ? st.st_size : 0;

    OpenStatusDisplay(kStatusUpload);
    ShowProgress(0, 0, 0, 0);

    size_t step = static_cast<size_t>(SendBlockSize());
    // Whole steps only, so that every step but the file's last is SBP bytes.
    size_t piece_size = kStageSize / step * step;
    int64_t total = 0;
    bool failed = false;
    int64_t start = NowMs();
    while (!s.aborted && !failed) {
        int read_error = 0;
        size_t piece = ReadFull(file, g_stage, piece_size, &read_error);
        // The steps of one piece leave in full segments rather than one
        // small segment each; the piece's end lets the rest go at once.
        net::SetCork(data_skt, true);
        for (size_t at = 0; at < piece && !s.aborted; at += step) {
            const char* out = g_stage + at;
            size_t length = std::min(step, piece - at);
            if (!binary) {
                length = EncodeAsciiLineEnds(out, length, g_encoded);
                out = g_encoded;
            }
            // A peer that stops taking data must not hold the program: the
            // reply time-out bounds each wait on the data connection.
            StartTimeout();
            size_t sent = static_cast<size_t>(SendAll(data_skt, out, length));
            StopTimeout();
            total += static_cast<int64_t>(sent);
            // SendAll has reported the error; with the connection gone the
            // rest of the file could only fill the log with the same message.
            if (sent < length) {
                failed = true;
                break;
            }
            ShowProgress(total, start, NowMs(), size);
            PumpEvents();
        }
        net::SetCork(data_skt, false);
        if (read_error != 0 && !failed) {
            LogFailureReason("failed to read file %s (%u)", path, static_cast<unsigned>(read_error));
            failed = true;
        }
        if (piece < piece_size)
            break;
    }
    int64_t end = NowMs();
    LogTransferSummary("Transmitted", total, start, end, failed || s.aborted);
    Seam().Bell();
    EndLoop();
    return failed ? -1 : 1;
}

int ReceiveLoop(int data_skt, const char* path, bool binary)
{
    SessionState& s = g_session;
    if (data_skt == -1 || !s.connected)
        return 0;
    ++s.busy;
    s.sending = false;
    StopTimeout();
    s.aborted = false;

    OpenStatusDisplay(kStatusDownload);
    ShowProgress(0, 0, 0, 0);

    int file = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool open_failed = file < 0;
    if (open_failed)
        LogFailureReason("failed to open file %s (%u)", path, static_cast<unsigned>(errno));

    size_t block_size = static_cast<size_t>(ReceiveBlockSize());
    // Each block is received straight into the stage after the bytes before
    // it. fill counts the converted bytes there; held is 1 when a CR follows
    // them whose LF may open the next block, so it waits in the stage too.
    size_t fill = 0;
    size_t held = 0;
    bool write_failed = false;
    auto write_failure = [&] {
        write_failed = true;
        net::SendUrgent(s.ctrl_skt, "ABOR\r\n", 6);
        s.aborted = true;
        // Where nobody could click the box away (a script's transfer), the
        // log and the failed result say it.
        KeepFailureReason("File error on WRITE! Aborted");
        if (g_options.unattended)
            LogMessage("File error on WRITE! Aborted");
        else
            Seam().MessageBox("File error on WRITE! Aborted", "Transfer",
                              gui::kMbOk | gui::kMbIconStop);
    };
    int64_t total = 0;
    ssize_t n = 0;
    int recv_error = 0;
    int64_t start = NowMs();
    while (!s.aborted) {
        // A data connection that opens and then stays silent ends at the
        // reply time-out, as a silent control connection does.
        StartTimeout();
        n = net::Recv(data_skt, g_stage + fill + held, block_size);
        if (n < 0)
            recv_error = net::LastError();
        StopTimeout();
        if (n <= 0)
            break;
        if (binary) {
            fill += static_cast<size_t>(n);
        } else {
            AsciiDecoder decoder;
            bool lone_cr;   // never: the held CR is in the data again
            fill += decoder.Decode(g_stage + fill, held + static_cast<size_t>(n), &lone_cr);
            held = decoder.held_cr ? 1 : 0;
            if (held)
                g_stage[fill] = '\r';
        }
        if (file < 0 || fill + held + block_size > kStageSize) {
            if (file >= 0 && WriteAll(file, g_stage, fill)) {
                if (held)
                    g_stage[0] = '\r';
                fill = 0;
            } else {
                write_failure();
            }
        }
        total += n;
        ShowProgress(total, start, NowMs(), s.expected_size);
        PumpEvents();
    }
    // What was received reaches the file even when the transfer was broken
    // off; a CR still held at the end stood alone.
    if (file >= 0 && !write_failed && fill + held > 0 && !WriteAll(file, g_stage, fill + held))
        write_failure();
    int64_t end = NowMs();
    if (file >= 0)
        close(file);

    if (n < 0) {
        ReportSocketError("recv", recv_error);
        if (total == 0) {
            Seam().Bell();
            EndLoop();
            return 0;
        }
    }
    // The server takes a connection that ends early for the end of the file
    // and confirms it: a broken or short download is known only here.
    const bool short_data = n < 0 || !ReceivedAnnouncedSize(s.status_text, total, binary);
    LogTransferSummary("Received", total, start, end, open_failed || s.aborted || short_data);
    Seam().Bell();
    if (s.aborted) {
        net::Shutdown(data_skt, SHUT_RD);
        LogMessage("You MAY have to press Cancel and/or Close this connection.");
    }
    EndLoop();
    return short_data ? -1 : 1;
}
