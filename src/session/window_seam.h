#pragma once
// The window as the engine sees it. The engine (session, listing, transfer)
// and the configuration dialogs never include window code; every effect
// they have on the main window, its dialogs and its prompts goes through
// this interface. The window implements it (ui/main_window_seam.h) and
// start-up installs that; tests install a recording one.
//
// Members are called from the UI thread or from the transfer worker; an
// implementation carries each call out on the UI thread in the order the
// engine asked for them, before it returns unless the member says the
// caller does not wait.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tls/tls_socket.h"
#include "session/transfer_type.h"

struct Session;

enum class PromptKind { Plain, Password };

enum class CertificateChoice { Refuse, AcceptOnce, AlwaysTrust };

// What the status dialog shows of the file being moved besides the words
// of the transfer: which of the files the user chose it is, and the size
// the remote listing gives for it (0 when it gives none).
struct StatusFile {
    unsigned position = 1;
    unsigned count = 1;
    int64_t listed_size = 0;
};

class WindowSeam {
public:
    virtual ~WindowSeam() = default;

    // A message box; returns the button pressed (gui::kIdOk and so on).
    virtual int MessageBox(std::string_view text, std::string_view title, unsigned flags) = 0;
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
    // Shown when the UI thread gets to it; the caller does not wait.
    virtual void SetStatusProgress(std::string_view progress_line) = 0;
    // The byte count shown in the main window while the status dialog is
    // off: the local side's field for uploads, the remote side's otherwise.
    virtual void SetProgressField(bool upload, std::string_view text) = 0;

    // The one-line prompts, one open at a time. buffer (size bytes, may be nullptr for Plain)
    // gives the initial answer and gets the answer on Ok; the answer is
    // also left in the shared answer, read with PromptAnswer. help_topic is
    // the topic of this prompt only. 1 = Ok, 0 = cancelled.
    virtual int Prompt(PromptKind kind, int help_topic, char* buffer, size_t size, const char* text) = 0;
    // The editable combo box offering names; the answer is PromptAnswer().
    virtual int PromptWithHistory(int help_topic, const char* initial, const std::vector<std::string>& names,
                                  const char* text) = 0;
    virtual std::string PromptAnswer() = 0;
    // Wipes the shared answer, so that a password does not linger there.
    virtual void ForgetPromptAnswer() = 0;
    // Ends the open prompt as if its Cancel were pressed; nothing when none
    // is open. Called on the UI thread.
    virtual void CancelPrompt() = 0;

    // The "Associate" dialog opened on an extension that has no program;
    // 1 when the user saved one.
    virtual int AskAssociation(std::string_view extension) = 0;

    // The "Server Certificate" dialog on a certificate that does not verify
    // for host: refuse it, accept it for this session or trust it always.
    virtual CertificateChoice AskAboutCertificate(const char* host, const tls::PeerCertificate& cert) = 0;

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

// The installed window; without one, a window that shows nothing, whose
// prompts are cancelled and whose message boxes return 0, as a box that
// could not be shown does.
WindowSeam& Seam();
// Installs a window (nullptr puts the empty one back). Install and remove
// it on the UI thread while no engine call runs.
void InstallSeam(WindowSeam* seam);
