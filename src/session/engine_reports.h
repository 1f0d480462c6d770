#pragma once
// What the engine (session, listing, transfer) and the configuration
// dialogs tell the front end, without waiting for an answer: the caption,
// the buttons, the progress of a transfer, the lists to refresh. The engine
// never includes window code; the window implements this
// (ui/main_window_seam.h) and start-up installs that; tests install a
// recording one. What the engine asks the user is in engine_questions.h.
//
// Members are called from the UI thread or from the transfer worker; an
// implementation carries each call out on the UI thread in the order the
// engine made them, before it returns unless the member says the caller
// does not wait.

#include <cstdint>
#include <string_view>

#include "session/transfer_type.h"

struct Session;

// What the status dialog shows of the file being moved besides the words
// of the transfer: which of the files the user chose it is, and the size
// the remote listing gives for it, or else the server's answer to SIZE (0
// when neither gives one).
struct StatusFile {
    unsigned position = 1;
    unsigned count = 1;
    int64_t listed_size = 0;
};

// How far the running transfer is. bytes 0 means nothing is to be shown:
// the display is cleared.
struct TransferProgress {
    int64_t bytes = 0;
    // The size the transfer is expected to reach, 0 when unknown.
    int64_t expected = 0;
    // Monotonic milliseconds (NowMs) of the transfer's start and of now.
    int64_t start_ms = 0;
    int64_t now_ms = 0;
    // The transfer sends: its byte count is the local side's.
    bool upload = false;
};

class EngineReports {
public:
    virtual ~EngineReports() = default;

    // The warning bell, when the user has the bell switched on; the caller
    // does not wait for it.
    virtual void Bell() = 0;
    virtual void SetCaption(std::string_view caption) = 0;
    // The remote panel's buttons that depend on what the host accepts.
    virtual void EnableRemoteCommands(bool mkd, bool rmd, bool rnfr, bool dele) = 0;
    // Automatic mode chose the type of a transfer: the window takes it as
    // the program's type, on the UI thread; the caller does not wait. The
    // engine never writes the program's type itself.
    virtual void RefreshTransferMode(TransferType chosen) = 0;

    // The "Transfer Status" dialog for the session's next file: opened, or
    // when it is open already (a transfer of several files keeps it),
    // started over for that file; sets the session's expected size, and its
    // Cancel stops that session. false when the window has no such dialog.
    // The caller does not wait for the dialog to show.
    virtual bool OpenStatusDialog(Session& session, const StatusFile& file) = 0;
    virtual void CloseStatusDialog() = 0;
    // The status dialog's progress line; shown when the UI thread gets to
    // it, the caller does not wait.
    virtual void SetStatusProgress(const TransferProgress& progress) = 0;
    // The byte count shown in the main window while the status dialog is
    // off: the local side's field for uploads, the remote side's otherwise.
    virtual void SetProgressField(const TransferProgress& progress) = 0;

    // Shows a just received file in the local file list when the UI thread
    // gets to it; the caller does not wait.
    virtual void AddLocalFile(std::string_view name) = 0;
    // Rebuilds the local lists from the current directory.
    virtual void RefreshLocalLists() = 0;
    // The remote ReList (command 944), carried out before this returns.
    virtual void RefreshRemoteList() = 0;
    // Recomputes the enabled state of every panel button.
    virtual void UpdateButtons() = 0;

    // The session's control connection is gone: the window ends the
    // session as its LATER does, once the operation that found it out
    // has returned.
    virtual void ConnectionLost() = 0;
};

// The installed front end's reports; without one, a window that shows
// nothing and has no status dialog.
EngineReports& Reports();
// Installs a front end (nullptr puts the empty one back). Install and
// remove it on the UI thread while no engine call runs.
void InstallReports(EngineReports* reports);
