#include "ui/main_commands.h"

#include <cstdint>

#include "app/command_line_transfer.h"
#include "app/startup.h"
#include "config/associate_dialog.h"
#include "config/program_options.h"
#include "config/settings.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"
#include "platform/net/blocking_wait.h"
#include "session/ftp_menu_commands.h"
#include "session/session_state.h"
#include "transfer/worker_busy.h"
#include "ui/about_box.h"
#include "ui/connect_command.h"
#include "ui/control_table.h"
#include "ui/file_masks.h"
#include "ui/fonts.h"
#include "ui/ftp_menu.h"
#include "ui/help.h"
#include "ui/layout.h"
#include "ui/log_window.h"
#include "ui/message_area.h"
#include "ui/mode_controls.h"
#include "ui/options_command.h"
#include "ui/session_temp_files.h"
#include "ui/update_buttons.h"

namespace {

constexpr int kDoubleClickNothing = 2;

void ListNotification(gui::Window& w, int list_id, int code)
{
    const bool file_list = list_id == kIdLocalFiles || list_id == kIdRemoteFiles;
    if (code != gui::kDoubleClick || (file_list && g_options.dblclk == kDoubleClickNothing))
        UpdateButtonGroup(w, list_id);
}

gui::Point UnpackScreenPoint(int code)
{
    return gui::Point{static_cast<int16_t>(code & 0xFFFF), static_cast<int16_t>((code >> 16) & 0xFFFF)};
}

}  // namespace

void OnMainCommand(int id, int code)
{
    gui::Window* main = gui::GetPlatform().MainWindow();
    if (!main)
        return;
    gui::Window& w = *main;

    if (id == kIdCancelButton) {
        g_session.aborted = true;
        net::CancelBlockingCall();
        return;
    }
    if (g_session.busy != 0 && (id == 1321 || id == 9042)) {
        AbortSession(w, id);
        return;
    }

    switch (id) {
    case kIdLocalDirs:
    case kIdLocalFiles:
    case kIdRemoteDirs:
    case kIdRemoteFiles:
        ListNotification(w, id, code);
        break;
    case kIdAscii:
    case kIdBinary:
    case kIdAuto:
        ChooseTransferMode(id);
        RefreshModeControls(w);
        break;
    case kCmdRefreshModes:
        RefreshModeControls(w);
        break;
    case kIdConnect:
    case 1320:
        ConnectOrClose(w, id);
        break;
    case 1321:
        CloseSession(w);
        break;
    case 9042:
        w.Close();
        break;
    case 9047:
    case 5557:
        ShowLogWindow();
        break;
    case 9041:
        ShowHelp(0);
        break;
    case 1301:
        MenuChangeDir();
        break;
    case 1309:
        MenuPrintDir();
        break;
    case 1303:
        MenuHelp();
        break;
    case 1304:
        MenuSystem();
        break;
    case 1305:
        MenuSite();
        break;
    case 1310:
        MenuQuote();
        break;
    case 1306:
        MenuList();
        break;
    case 1308:
        MenuNameList();
        break;
    case 1601:
        RunAssociateDialog();
        break;
    case 5130:
    case 9036:
        RunOptionsCommand(w);
        break;
    case 9037:
    case 1500:
        ShowAbout(&w);
        break;
    case kCmdLocalMaskEnter:
        SetLocalMask(w.GetText(kIdLocalMask));
        break;
    case kCmdRemoteMaskEnter:
        SetRemoteMask(w.GetText(kIdRemoteMask));
        break;
    case kCmdFtpMenu:
        ShowFtpMenu(w, UnpackScreenPoint(code));
        break;
    case kCmdCommandLineTransfer:
        RunCommandLineTransfer(&w, g_command_line, sizeof g_command_line);
        w.Close();
        break;
    }
}

void OnMainCreated(gui::Window& w)
{
    AttachMessageArea(&w);
    UpdateButtons(w);
    LoadListFont();
    RefreshModeControls(w);
    MakeSessionTempFiles();
    w.AcceptFiles(true);
}

bool OnMainClose(gui::Window& w)
{
    if (WorkerBusy())
        SetWorkerBusy(false);
    CloseSessionSockets();

    CloseLogWindow();
    AttachMessageArea(nullptr);
    SaveSessionName();
    RemoveSessionTempFiles();
    w.AcceptFiles(false);
    CloseHelpViewer();
    gui::GetPlatform().Quit(0);
    return true;
}

bool OnMainKeyDown(int key, unsigned modifiers)
{
    if (key == gui::kKeyF1) {
        ShowHelp(0);
        return true;
    }
    if (key == gui::kKeyF2) {
        ShowHelp(140);
        return true;
    }
    return false;
}

void OnMainDoubleClick(int x, int y)
{
    const gui::Rect& r = g_layout.message_area;
    if (x > r.x && x < r.Right() && y > r.y && y < r.Bottom())
        ShowLogWindow();
}

void OnFilesDropped(const std::vector<std::string>& files, int x, int y) {}
