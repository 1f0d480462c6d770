/*
 * Measures a transfer's time and rate, formats its closing log line, and feeds its progress to the
 * status dialog or a bare byte count. The session's progress record ties the calls together:
 * SetStatusFile stores the file, OpenStatusDisplay picks a target, ShowProgress sends to it and
 * CloseStatusDisplay drops it. In a series of files the dialog survives each close until
 * EndFileSeries.
 */
#include "session/transfer_progress.h"

#include <atomic>
#include <chrono>
#include <cstdio>

#include "common/message_log.h"
#include "session/engine_reports.h"
#include "session/session.h"
#include "session/session_state.h"

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

double ElapsedSeconds(int64_t start_ms, int64_t end_ms) {
    int64_t elapsed = end_ms - start_ms;
    // The floor keeps the divisor in ComputeRate above zero, even when both times are equal.
    if (elapsed <= 100) elapsed = 100;
    return static_cast<double>(elapsed) / 1000.0;
}

TransferRate ComputeRate(int64_t bytes, int64_t start_ms, int64_t end_ms) {
    double s = ElapsedSeconds(start_ms, end_ms);
    // Dividing by 102 first keeps the product of a large count in range.
    if (bytes > 100000) return {static_cast<double>(bytes / 102) / s, "Kbps"};
    // 500 bytes in 1 s give 5000 bps. 50000 bytes give 500000, over the limit, and so are shown as
    // 500000 / 1024 = 488 Kbps.
    double rate = static_cast<double>(bytes * 10) / s;
    if (rate > 10000) return {static_cast<double>(bytes * 10 / 1024) / s, "Kbps"};
    return {rate, "bps"};
}

std::string FormatTransferSummary(const char* word, int64_t bytes, int64_t start_ms, int64_t end_ms,
                                  bool failed) {
    TransferRate rate = ComputeRate(bytes, start_ms, end_ms);
    // A longer line is cut to 255 characters, still terminated.
    char text[256];
    std::snprintf(text, sizeof text, "%s %lld bytes in %.1lf secs, (%.2f %s), transfer %s", word,
                  static_cast<long long>(bytes), ElapsedSeconds(start_ms, end_ms), rate.value, rate.unit,
                  failed ? "failed" : "succeeded");
    return text;
}

void LogTransferSummary(Session& session, const char* word, int64_t bytes, int64_t start_ms, int64_t end_ms,
                        bool failed) {
    LogMessage(FormatTransferSummary(word, bytes, start_ms, end_ms, failed).c_str());
    // Cleared so that this file's size is not taken for the next one's.
    session.state.expected_size = 0;
}

namespace {

using Target = StatusTarget;

bool InSeries(Session& session) { return session.progress.file.count > 1; }

}  // namespace

void SetStatusFile(Session& session, const StatusFile& file) { session.progress.file = file; }

void EndFileSeries(Session& session) {
    if (session.progress.dialog_kept) Reports().CloseStatusDialog();
    session.progress.dialog_kept = false;
    session.progress.file = StatusFile{};
}

void OpenStatusDisplay(Session& session, int direction, bool dialog) {
    session.progress.upload = direction == kStatusUpload;
    if (dialog) {
        const bool open = Reports().OpenStatusDialog(session, session.progress.file);
        // Only a dialog that really opened can be kept. With a count of 1 it stays false, so
        // CloseStatusDisplay closes the dialog at once.
        session.progress.dialog_kept = open && InSeries(session);
        session.progress.target = open ? Target::Dialog : Target::None;
        return;
    }
    session.progress.target = session.progress.upload ? Target::LocalField : Target::RemoteField;
}

void CloseStatusDisplay(Session& session) {
    if (!session.progress.dialog_kept) Reports().CloseStatusDialog();
    session.progress.target = Target::None;
}

void ShowProgress(Session& session, int64_t bytes, int64_t start_ms, int64_t now_ms, int64_t expected) {
    Target target = session.progress.target;
    if (target == Target::None) return;
    const TransferProgress progress{bytes, expected, start_ms, now_ms, session.progress.upload};
    // At most every 500 ms, the dialog's line and the bare byte count
    // alike: setting a window's text after every block would cost more
    // than the block. A clearing (bytes 0) goes at once.
    if (bytes != 0) {
        if (now_ms - session.progress.last_update < 500) return;
        // Moves only when an update goes out: after one at 1000 ms, a call at 1400 is dropped and
        // one at 1500 is shown. A clearing leaves it alone.
        session.progress.last_update = now_ms;
    }
    if (target == Target::Dialog)
        Reports().SetStatusProgress(progress);
    else
        Reports().SetProgressField(progress);
}
