#include "ui/status_dialog.h"

#include <atomic>
#include <cstdio>

#include "common/help.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"
#include "session/abort_transfer.h"
#include "session/session.h"
#include "ui/window_session.h"

namespace {

constexpr int kCancelCommand = 9033;

// The open dialog. A dialog closed by its own buttons is only hidden and
// parked in g_closed, as it cannot be destroyed from inside its own
// handling; the next open or close destroys it.
std::atomic<gui::Dialog*> g_dialog{nullptr};
std::atomic<gui::Dialog*> g_closed{nullptr};
// The session whose transfer the dialog shows, from its opening to its
// closing, which that transfer's end brings about while the session lives.
std::atomic<Session*> g_shown_session{nullptr};

Session& ShownSession() {
    Session* session = g_shown_session.load();
    return session ? *session : WindowSession();
}

// Touched only on the UI thread.
bool g_has_position = false;
int g_x = 0;
int g_y = 0;

// What the dialog shows of the file, as it was when the transfer opened the
// display: by the time the UI thread shows it, the transfer may have gone
// on to the next file.
struct Shown {
    std::string status;
    StatusFile file;
    int64_t expected = 0;
};
Shown g_shown;

unsigned g_percent = 0;
std::string g_bar_text;

void DestroyParked() {
    if (gui::Dialog* old = g_closed.exchange(nullptr)) gui::GetPlatform().DestroyModeless(old);
}

void SetBar(gui::Dialog& dlg, unsigned percent, std::string text) {
    g_percent = percent;
    g_bar_text = text;
    dlg.SetText(kIdStatusBar, text);
}

// The steps of OK and Cancel, up to the destruction of the window.
void FinishDialog(gui::Dialog& dlg, bool cancel) {
    gui::Rect r = dlg.WindowRect();
    g_x = r.x;
    g_y = r.y;
    g_has_position = true;
    gui::Window* main = gui::GetPlatform().MainWindow();
    if (main) main->EnableWindow(true);
    dlg.SetPaintProc(kIdStatusBar, nullptr);
    g_dialog = nullptr;
    if (cancel) {
        ShownSession().state.aborted = true;
        gui::GetPlatform().SendCommand(kCancelCommand, 0);
    }
    if (main) main->Invalidate();
    ShownSession().state.sending = false;
}

// The dialog's content for a new file: the status text, and on a line of
// its own which of the chosen files it is; the bar, when a size is known.
void ShowFile(gui::Dialog& dlg) {
    std::string text = g_shown.status;
    if (g_shown.file.count > 1) {
        char number[48];
        std::snprintf(number, sizeof number, "\n(%u of %u)", g_shown.file.position, g_shown.file.count);
        text += number;
    }
    dlg.SetText(kIdStatusText, text);
    SetBar(dlg, 0, "");
    if (g_shown.expected > 0)
        dlg.SetPaintProc(kIdStatusBar, [](gui::Painter& painter, gui::Size size) {
            FillProc(painter, size, StatusBarPercent(), StatusBarText());
        });
    else
        dlg.SetPaintProc(kIdStatusBar, nullptr);
}

void InitDialog(gui::Dialog& dlg) {
    if (g_has_position)
        dlg.Move(g_x, g_y);
    else
        CenterOnMainWindow(dlg);
    ShowFile(dlg);
}

}  // namespace

unsigned ProgressPercent(int64_t bytes, int64_t expected) {
    if (expected <= 0 || bytes <= 0) return 0;
    const long long number = bytes;
    // Split so that the product cannot overflow for any 64-bit count.
    long long percent = number / expected * 100 + number % expected * 100 / expected;
    return static_cast<unsigned>(percent);
}

BarExtent ComputeBarExtent(int control_width, unsigned percent) {
    int w = control_width / 100 * 100;
    int filled = 0;
    if (percent >= 100)
        filled = w;
    else if (percent > 0)
        filled = w / 100 * static_cast<int>(percent);
    return {filled, w};
}

void FillProc(gui::Painter& painter, gui::Size size, unsigned percent, std::string_view text) {
    BarExtent bar = ComputeBarExtent(size.width, percent);
    if (percent > 0) painter.FillRect({0, 0, bar.filled, size.height}, gui::Colour::LightGrey);
    if (percent < 100)
        painter.FillRect({bar.filled, 0, bar.width - bar.filled, size.height}, gui::Colour::Window);
    gui::FontSpec font;
    int text_width = gui::GetPlatform().TextWidth(font, text);
    painter.SetTextBackground(gui::TextBackground::Transparent);
    painter.Text((bar.width - text_width) / 2, 0, text, font);
}

void SizeProc(gui::Dialog& dlg, std::string_view progress_line, int64_t bytes) {
    unsigned percent = ProgressPercent(bytes, g_shown.expected);
    char text[16];
    std::snprintf(text, sizeof text, "%u%%", percent);
    SetBar(dlg, percent, text);
    dlg.SetText(kIdStatusProgress, progress_line);
}

bool TW_AbortMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg) {
    switch (msg.kind) {
    case gui::DialogMsg::Init: InitDialog(dlg); return true;
    case gui::DialogMsg::Close:
        if (g_dialog == &dlg) {
            FinishDialog(dlg, false);
            g_closed = &dlg;
            dlg.End(gui::kIdOk);
        }
        return true;
    case gui::DialogMsg::Command: {
        if (msg.id != gui::kIdOk && msg.id != gui::kIdCancel) return false;
        if (g_dialog != &dlg) return true;
        Session& session = ShownSession();
        if (msg.id == gui::kIdCancel && session.state.sending && session.state.data_skt != -1) {
            // The server is told, and the loop stops as the main window's
            // Cancel stops it: a server that reads its control connection
            // only between transfers would take the whole file first. The
            // dialog stays until the loop ends and closes it.
            SendAbort(session);
            session.state.aborted = true;
            gui::GetPlatform().SendCommand(kCancelCommand, 0);
            return true;
        }
        FinishDialog(dlg, msg.id == gui::kIdCancel);
        g_closed = &dlg;
        dlg.End(msg.id);
        return true;
    }
    default: return false;
    }
}

void OpenStatusDialog(Session& session, const StatusFile& file) {
    // The transfer needs the size at once, for its progress line and time
    // left; the dialog needs it when the UI thread gets to it.
    Shown shown{session.state.status_text, file, session.state.announced_size};
    // Many servers announce no size; the listing may show one.
    if (shown.expected <= 0) shown.expected = file.listed_size;
    session.state.expected_size = shown.expected;
    g_shown_session = &session;
    gui::RunOnUiThreadNoWait([shown = std::move(shown)] {
        DestroyParked();
        g_shown = shown;
        if (gui::Dialog* dlg = g_dialog.load())
            ShowFile(*dlg);
        else
            g_dialog = gui::GetPlatform().CreateModeless("DLG_ABORT", TW_AbortMsgProc, nullptr);
    });
}

void CloseStatusDialog() {
    // On the UI thread, so that a button of the dialog handled there at the
    // same moment cannot close it a second time.
    gui::GetPlatform().RunOnUiThread([] {
        if (gui::Dialog* dlg = g_dialog.load()) {
            FinishDialog(*dlg, false);
            gui::GetPlatform().DestroyModeless(dlg);
        }
        DestroyParked();
        g_shown_session = nullptr;
    });
}

bool StatusDialogOpen() { return g_dialog.load() != nullptr; }

void SetStatusProgress(std::string_view progress_line, int64_t bytes) {
    gui::RunOnUiThreadNoWait([line = std::string(progress_line), bytes] {
        gui::Dialog* dlg = g_dialog.load();
        if (!dlg) return;
        if (g_shown.expected > 0)
            SizeProc(*dlg, line, bytes);
        else
            dlg->SetText(kIdStatusProgress, line);
    });
}

unsigned StatusBarPercent() { return g_percent; }

std::string StatusBarText() { return g_bar_text; }
