#pragma once
// The texts the window makes of a transfer's progress: the status dialog's
// progress line and the main window's bare byte count.

#include <string>

#include "session/engine_reports.h"

// "%lu : %.2f %s", then the elapsed and the remaining time when known;
// empty for bytes 0.
std::string FormatProgressLine(const TransferProgress& progress);
// The byte count alone; empty for bytes 0.
std::string FormatProgressField(const TransferProgress& progress);
