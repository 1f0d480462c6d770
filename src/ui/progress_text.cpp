/*
 * Turns a transfer's byte count and clock readings into display text. The long form starts with
 * count and rate, then appends the elapsed and the estimated remaining time through one helper;
 * the short form is the bare count.
 */
#include "ui/progress_text.h"

#include <cstdio>

#include "session/transfer_progress.h"

namespace {

// Minutes are not carried into hours: 125 seconds append " : 2:05" and 3725 append " : 62:05".
void AppendMinutesSeconds(std::string& line, unsigned long long seconds) {
    char piece[48];
    std::snprintf(piece, sizeof piece, " : %llu:%02llu", seconds / 60, seconds % 60);
    line += piece;
}

}  // namespace

std::string FormatProgressLine(const TransferProgress& progress) {
    const int64_t bytes = progress.bytes;
    if (bytes == 0) return {};
    TransferRate rate = ComputeRate(bytes, progress.start_ms, progress.now_ms);
    char text[96];
    std::snprintf(text, sizeof text, "%llu : %.2f %s", static_cast<unsigned long long>(bytes), rate.value,
                  rate.unit);
    std::string line = text;
    double s = ElapsedSeconds(progress.start_ms, progress.now_ms);
    auto whole = static_cast<unsigned long long>(s);
    if (whole > 0) AppendMinutesSeconds(line, whole);
    const int64_t expected = progress.expected;
    // The estimate uses the average rate so far: 2000 of 5000 bytes with s at 4 is 500 a second,
    // so 3000 / 500 = 6 appends " : 0:06". None is made in the first 1000 ms or once the expected
    // size is reached.
    if (expected > 0 && bytes > 0 && expected > bytes && progress.now_ms - progress.start_ms > 1000) {
        double per_second = static_cast<double>(bytes) / s;
        auto remaining = static_cast<unsigned long long>(static_cast<double>(expected - bytes) / per_second);
        if (remaining > 0) AppendMinutesSeconds(line, remaining);
    }
    return line;
}

std::string FormatProgressField(const TransferProgress& progress) {
    if (progress.bytes == 0) return {};
    char count[32];
    std::snprintf(count, sizeof count, "%llu", static_cast<unsigned long long>(progress.bytes));
    return count;
}
