#include "ui/transfer_commands.h"

#include "config/program_options.h"
#include "transfer/transfer_driver.h"
#include "transfer/view_file.h"
#include "transfer/worker_busy.h"
#include "ui/control_table.h"
#include "ui/prompts.h"

namespace {

constexpr int kDoubleClickTransfer = 0;
constexpr int kDoubleClickView = 1;

constexpr int kLocalView = 941;
constexpr int kRemoteView = 942;
constexpr int kLocalExec = 9045;
constexpr int kRemoteExec = 9046;
constexpr int kMenuRetrieve = 1311;
constexpr int kMenuStore = 1314;

// The menu's single-file commands ask for the name first.
bool AskFileName(int help_topic, const char* text, std::string& name)
{
    char answer[144] = "";
    g_prompt_help_topic = help_topic;
    if (!PromptLine(answer, sizeof answer, "%s", text))
        return false;
    name = answer;
    return true;
}

}  // namespace

bool RunTransferCommand(gui::Window& w, int id)
{
    std::string name;
    switch (id) {
    case kIdSend:
        StartSend();
        break;
    case kIdReceive:
        StartReceive();
        break;
    case kLocalView:
    case kLocalExec:
        ViewOrOpenFile(PanelSide::Local, id == kLocalView);
        break;
    case kRemoteView:
    case kRemoteExec:
        if (!WorkerBusy())
            ViewOrOpenFile(PanelSide::Remote, id == kRemoteView);
        break;
    case kMenuRetrieve:
        if (AskFileName(kRemoteNameHelpTopic, "Enter remote file name:", name))
            ReceiveOneFile(name, 1, 1);
        return true;
    case kMenuStore:
        if (AskFileName(kLocalNameHelpTopic, "Enter local file name:", name))
            SendOneFile(name, 1, 1);
        return true;
    default:
        return false;
    }
    w.SetCursor(gui::Cursor::Arrow);
    return true;
}

bool FileListDoubleClick(gui::Window& w, int list_id)
{
    const bool remote = list_id == kIdRemoteFiles;
    if (g_options.dblclk == kDoubleClickTransfer)
        return RunTransferCommand(w, remote ? kIdReceive : kIdSend);
    if (g_options.dblclk == kDoubleClickView)
        return RunTransferCommand(w, remote ? kRemoteView : kLocalView);
    return false;
}

void OnTransferFilesDropped(const std::vector<std::string>& files)
{
    if (!WorkerBusy())
        SendDroppedFiles(files);
}
