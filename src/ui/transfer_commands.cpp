/*
 * Hands the selected files, or the entry at the caret, to the transfer engine together with the
 * window's session. A double-click is first turned into a command id and then goes through
 * RunTransferCommand, the same path as a button press. Dropped files go straight to
 * SendDroppedFiles, unless the worker is busy.
 */
#include "ui/transfer_commands.h"

#include "common/program_options.h"
#include "common/worker_busy.h"
#include "session/session.h"
#include "transfer/transfer_driver.h"
#include "transfer/view_file.h"
#include "ui/command_ids.h"
#include "ui/file_selection.h"
#include "ui/prompts.h"
#include "ui/window_session.h"

namespace {

constexpr int kDoubleClickTransfer = 0;
constexpr int kDoubleClickView = 1;

// The menu's single-file commands ask for the name first.
bool AskFileName(int help_topic, const char* text, std::string& name) {
    char answer[144] = "";
    g_prompt_help_topic = help_topic;
    // The text is passed as an argument to "%s", so a percent sign in it is not read as a format.
    // When the prompt is refused, name keeps its old value.
    if (!PromptLine(answer, sizeof answer, "%s", text)) return false;
    name = answer;
    return true;
}

}  // namespace

bool RunTransferCommand(gui::Window& w, int id) {
    std::string name;
    switch (id) {
    case kIdSend: StartSend(WindowSession(), SelectedLocalNames(w)); break;
    case kIdReceive: StartReceive(WindowSession(), SelectedRemoteEntries(w)); break;
    case kIdLocalView:
    case kIdLocalExec:
        ViewOrOpenFile(WindowSession(), PanelSide::Local, id == kIdLocalView, CaretLocalName(w));
        break;
    case kIdRemoteView:
    case kIdRemoteExec:
        // While the worker is busy nothing happens, but the id still counts as handled and the
        // result is true.
        if (!WorkerBusy())
            ViewOrOpenFile(WindowSession(), PanelSide::Remote, id == kIdRemoteView, CaretRemoteName(w));
        break;
    case kCmdMenuRetr:
        if (AskFileName(kRemoteNameHelpTopic, "Enter remote file name:", name))
            ReceiveOneFile(WindowSession(), TransferOptionsNow(), name, NameFrom::User, 1, 1);
        return true;
    case kCmdMenuStor:
        if (AskFileName(kLocalNameHelpTopic, "Enter local file name:", name))
            SendOneFile(WindowSession(), TransferOptionsNow(), name, 1, 1);
        return true;
    default: return false;
    }
    // The two menu items return before this point and leave the cursor as it is.
    w.SetCursor(gui::Cursor::Arrow);
    return true;
}

bool FileListDoubleClick(gui::Window& w, int list_id) {
    const bool remote = list_id == kIdRemoteFiles;
    if (g_options.dblclk == kDoubleClickTransfer) return RunTransferCommand(w, remote ? kIdReceive : kIdSend);
    if (g_options.dblclk == kDoubleClickView)
        return RunTransferCommand(w, remote ? kIdRemoteView : kIdLocalView);
    return false;
}

void OnTransferFilesDropped(const std::vector<std::string>& files) {
    if (!WorkerBusy()) SendDroppedFiles(WindowSession(), files);
}
