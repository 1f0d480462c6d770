#pragma once
// What the user sees of a running transfer: the status display (the
// "Transfer Status" dialog, or with HASH off a bare byte count in the main
// window) fed with its progress, and the summary line logged at the end.

#include <cstdint>
#include <string>

#include "session/engine_reports.h"

struct Session;

enum StatusDirection { kStatusUpload = 1, kStatusDownload = 2 };

// Monotonic milliseconds, the time base of the progress arithmetic.
int64_t NowMs();

struct TransferRate {
    double value;
    const char* unit;  // "bps" or "Kbps"; ten bits to the byte
};

// Elapsed seconds as the displays count them: at least 0.1.
double ElapsedSeconds(int64_t start_ms, int64_t end_ms);
TransferRate ComputeRate(int64_t bytes, int64_t start_ms, int64_t end_ms);

// The line logged at the end of a transfer.
std::string FormatTransferSummary(const char* word, int64_t bytes, int64_t start_ms, int64_t end_ms,
                                  bool failed);

// The file the next transfers move, set by the transfer driver before each
// file. While the files of one transfer of several follow each other, one
// status dialog stays open from the first to the last: the loops' close
// leaves it, and EndFileSeries closes it and goes back to single files.
void SetStatusFile(Session& session, const StatusFile& file);
void EndFileSeries(Session& session);

// dialog: the "Transfer Status" dialog (HASH on), else the bare byte count
// in the main window.
void OpenStatusDisplay(Session& session, int direction, bool dialog);
void CloseStatusDisplay(Session& session);
// bytes 0 clears the progress target.
void ShowProgress(Session& session, int64_t bytes, int64_t start_ms, int64_t now_ms, int64_t expected);
void LogTransferSummary(Session& session, const char* word, int64_t bytes, int64_t start_ms, int64_t end_ms,
                        bool failed);
