/*
 * Carries the engine's reports and questions to the main window, the status dialog and the
 * prompts. Some reports are posted or sent as commands and so end in OnMainCommand, some run as
 * functions on the UI thread, and others act on the window directly. The question methods that
 * wait for an answer hold a QuestionOpen while they do, which is what EngineQuestionOpen reports.
 */
#include "ui/main_window_seam.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "common/program_options.h"
#include "config/associate_dialog.h"
#include "listing/local_lists.h"
#include "platform/gui/platform.h"
#include "ui/certificate_dialog.h"
#include "ui/control_table.h"
#include "ui/mode_controls.h"
#include "ui/panels.h"
#include "ui/progress_text.h"
#include "ui/prompts.h"
#include "ui/status_dialog.h"
#include "ui/update_buttons.h"

namespace {

// Null when there is no platform or no main window; the methods that use it then do nothing.
gui::Window* Main() { return gui::HasPlatform() ? gui::GetPlatform().MainWindow() : nullptr; }

// How many of the engine's questions wait for the user now.
std::atomic<int> g_questions_open{0};

// Counts a question for as long as the object lives, so every way out of the asking method takes
// it off again. It is a count and not a flag because questions can overlap: with two open, closing
// one leaves 1 and EngineQuestionOpen stays true. A copy would be subtracted without having been
// added, hence no copying.
class QuestionOpen {
public:
    QuestionOpen() { ++g_questions_open; }
    QuestionOpen(const QuestionOpen&) = delete;
    QuestionOpen& operator=(const QuestionOpen&) = delete;
    ~QuestionOpen() { --g_questions_open; }
};

}  // namespace

bool EngineQuestionOpen() { return g_questions_open != 0; }

int MainWindowSeam::MessageBox(std::string_view text, std::string_view title, unsigned flags) {
    const QuestionOpen open;
    return gui::GetPlatform().MessageBox(text, title, flags);
}

// Nobody waits for the bell: a transfer of many files rings it after each.
void MainWindowSeam::Bell() {
    if (g_options.bell && gui::HasPlatform())
        gui::GetPlatform().PostToUiThread([] { gui::GetPlatform().Beep(); }, 0);
}

void MainWindowSeam::SetCaption(std::string_view caption) {
    if (gui::Window* main = Main()) main->SetCaption(caption);
}

void MainWindowSeam::EnableRemoteCommands(bool mkd, bool rmd, bool rnfr, bool dele) {
    gui::Window* w = Main();
    if (!w) return;
    w->Enable(kIdRemoteMkDir, mkd);
    w->Enable(kIdRemoteRmDir, rmd);
    w->Enable(kIdRemoteRename, rnfr);
    w->Enable(kIdRemoteDelete, dele);
}

void MainWindowSeam::RefreshTransferMode(TransferType chosen) {
    // The type travels as the command's code. OnMainCommand gives a nonzero code to
    // TakeAutomaticType before it refreshes the marks; code 0 refreshes only.
    gui::GetPlatform().PostCommand(kCmdRefreshModes, chosen);
}

bool MainWindowSeam::OpenStatusDialog(Session& session, const StatusFile& file) {
    ::OpenStatusDialog(session, file);
    return true;
}

// The leading :: selects the free function; without it the method would call itself without end.
void MainWindowSeam::CloseStatusDialog() { ::CloseStatusDialog(); }

void MainWindowSeam::SetStatusProgress(const TransferProgress& progress) {
    ::SetStatusProgress(FormatProgressLine(progress), progress.bytes);
}

void MainWindowSeam::SetProgressField(const TransferProgress& progress) {
    // An upload shows its progress in the local side's field, a download in the remote side's.
    if (gui::Window* main = Main())
        main->SetText(progress.upload ? kKeyLocalProgress : kKeyRemoteProgress,
                      FormatProgressField(progress));
}

int MainWindowSeam::Prompt(PromptKind kind, int help_topic, char* buffer, size_t size, const char* text) {
    const QuestionOpen open;
    // The topic is passed through a global, so it must be set before the prompt opens.
    g_prompt_help_topic = help_topic;
    // The text goes in as an argument to "%s", never as the format, so a percent sign in a file
    // name is shown as it stands.
    return kind == PromptKind::Password ? PromptPassword(buffer, size, "%s", text)
                                        : PromptLine(buffer, size, "%s", text);
}

int MainWindowSeam::PromptWithHistory(int help_topic, const char* initial,
                                      const std::vector<std::string>& names, const char* text) {
    const QuestionOpen open;
    g_prompt_help_topic = help_topic;
    return ::PromptWithHistory(initial, names, "%s", text);
}

// Returns a copy, which stays valid after ForgetPromptAnswer; call this one first.
std::string MainWindowSeam::PromptAnswer() { return g_prompt_answer; }

// Clears the whole array and not just its first character, so nothing of the answer stays behind
// the terminator. Strings already returned by PromptAnswer are not touched.
void MainWindowSeam::ForgetPromptAnswer() { std::memset(g_prompt_answer, 0, sizeof g_prompt_answer); }

void MainWindowSeam::CancelPrompt() { CancelOpenPrompt(); }

int MainWindowSeam::AskAssociation(std::string_view extension) {
    const QuestionOpen open;
    return RunAssociateDialog(extension);
}

CertificateChoice MainWindowSeam::AskAboutCertificate(const char* host, const tls::PeerCertificate& cert) {
    const QuestionOpen open;
    return RunCertificateDialog(host, cert);
}

// The worker goes on with the next file meanwhile; the lists' refresh
// after the last file comes after every one of these.
void MainWindowSeam::AddLocalFile(std::string_view name) {
    // The name is copied into the function because the caller's view may be gone by the time it
    // runs.
    gui::GetPlatform().PostToUiThread(
        [name = std::string(name)] {
            // The window is looked up when the function runs, not when it is posted; if it or the
            // list has gone by then, the name is dropped.
            if (gui::Window* main = Main())
                if (gui::ListBox* list = main->List(kIdLocalFiles)) list->AddString(name);
        },
        0);
}

void MainWindowSeam::RefreshLocalLists() {
    // On the UI thread: the lists are filled in one batch there.
    gui::GetPlatform().RunOnUiThread([] {
        if (gui::Window* main = Main()) FillLocalLists(MainPanels(*main).local);
    });
}

// The code marks this as the program's own request, so it does not count as a user's click that
// would release a refusal or offer to reconnect. RunPanelCommand still refuses it while
// WorkerBusy() holds.
void MainWindowSeam::RefreshRemoteList() { gui::GetPlatform().SendCommand(kIdRemoteReList, kCodeProgramRequest); }

void MainWindowSeam::UpdateButtons() {
    if (gui::Window* main = Main()) ::UpdateButtons(*main);
}

// Posted, so the caller does not wait; OnMainCommand then ends the session unless AwaitReconnect
// takes it on.
void MainWindowSeam::ConnectionLost() { gui::GetPlatform().PostCommand(kCmdConnectionLost, 0); }
