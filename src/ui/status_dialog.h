#pragma once
// The modeless "Transfer Status" dialog (DLG_ABORT): the description of the
// transfer, a percentage bar when the size is known, the progress line and
// Cancel. Opened and fed by the transfer progress display.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gui/dialog.h"
#include "platform/gui/geometry.h"
#include "platform/gui/window.h"
#include "session/engine_reports.h"
#include "ui/window_session.h"

inline constexpr int kIdStatusText = 831;
inline constexpr int kIdStatusBar = 116;
inline constexpr int kIdStatusProgress = 104;

// The percentage of expected that bytes are.
unsigned ProgressPercent(int64_t bytes, int64_t expected);

// The bar as FillProc paints it: a light part from the left edge to
// filled, a white part from there to width (width is the control's,
// rounded down to a multiple of 100).
struct BarExtent {
    int filled;
    int width;
};
BarExtent ComputeBarExtent(int control_width, unsigned percent);
// Paints the bar and its text centred over it, into a control of that size.
void FillProc(gui::Painter& painter, gui::Size size, unsigned percent, std::string_view text);
// Takes a progress line set on control 104 and the bytes it counts: passes
// their percentage to the bar (control 116) while a size is known, then
// shows the line.
void SizeProc(gui::Dialog& dlg, std::string_view progress_line, int64_t bytes);

bool TW_AbortMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg);

// Creates the dialog for a file of the session's transfer (at its last
// place, or centred the first time), or shows the new file in the open one,
// when the UI thread gets to it (at once on the UI thread); the session's
// expected size (the one its status announces, else the listed size) is set
// before this returns. Cancel stops that session's transfer.
void OpenStatusDialog(Session& session = WindowSession(), const StatusFile& file = {});
// Closes it as OK would; nothing when it is not open.
void CloseStatusDialog();
bool StatusDialogOpen();
// Shows a progress line (of bytes moved) in control 104 of the open
// dialog, once the UI thread gets to it (at once on the UI thread).
void SetStatusProgress(std::string_view progress_line, int64_t bytes);
// The bar's state, for the platform's painting of control 116.
unsigned StatusBarPercent();
std::string StatusBarText();
