#include "ui/main_commands.h"

#include <cstdint>

#include "common/help.h"
#include "common/message_log.h"
#include "common/program_options.h"
#include "common/settings.h"
#include "common/worker_busy.h"
#include "config/associate_dialog.h"
#include "listing/dir_list.h"
#include "listing/listing_cache.h"
#include "listing/local_lists.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"
#include "platform/net/blocking_wait.h"
#include "session/session.h"
#include "session/session_temp_files.h"
#include "transfer/transfer_worker.h"
#include "ui/about_box.h"
#include "ui/connect_command.h"
#include "ui/control_table.h"
#include "ui/file_masks.h"
#include "ui/fonts.h"
#include "ui/ftp_menu.h"
#include "ui/ftp_menu_commands.h"
#include "ui/layout.h"
#include "ui/log_window.h"
#include "ui/message_area.h"
#include "ui/mode_controls.h"
#include "ui/options_command.h"
#include "ui/panels.h"
#include "ui/reconnect.h"
#include "ui/reconnect_pending.h"
#include "ui/transfer_commands.h"
#include "ui/update_buttons.h"
#include "ui/window_session.h"

namespace {

constexpr int kDoubleClickTransfer = 0;
constexpr int kDoubleClickNothing = 2;

// The panel commands, by command id: side and command, whether a running
// transfer or listing refuses it, and which mask field it copies first.
struct PanelCommand {
    int id;
    Side side;
    void (*run)(Session&, const Panels&, Side);
    bool refused_while_busy;
    bool copies_mask;
};

constexpr PanelCommand kPanelCommands[] = {
    // The transfer's files are named relative to the local directory.
    {kIdLocalChgDir, Side::Local, ChgDirCommand, true, true},
    {kIdRemoteChgDir, Side::Remote, ChgDirCommand, true, true},
    {kCmdLocalParentDir, Side::Local, ParentDirCommand, true, true},
    {kCmdRemoteParentDir, Side::Remote, ParentDirCommand, true, true},
    {kIdLocalMkDir, Side::Local, MkDirCommand, false, false},
    {kIdRemoteMkDir, Side::Remote, MkDirCommand, true, false},
    {kIdLocalRmDir, Side::Local, RmDirCommand, false, false},
    {kIdRemoteRmDir, Side::Remote, RmDirCommand, true, false},
    {kIdLocalReList, Side::Local, ReListCommand, false, true},
    {kIdRemoteReList, Side::Remote, ReListCommand, true, true},
    {kIdLocalDelete, Side::Local, DeleteCommand, false, false},
    {kIdRemoteDelete, Side::Remote, DeleteCommand, true, false},
    {kIdLocalRename, Side::Local, RenameCommand, false, false},
    {kIdRemoteRename, Side::Remote, RenameCommand, true, false},
    {kIdLocalDirInfo, Side::Local, DirInfoCommand, false, false},
    {kIdRemoteDirInfo, Side::Remote, DirInfoCommand, false, false},
};

const PanelCommand* FindPanelCommand(int id) {
    for (const PanelCommand& c : kPanelCommands) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

// Besides the panel commands above, what a running transfer makes wait:
// what would talk to the server on its control connection, and a change of
// the local directory its files are named in.
bool WaitsForTheTransfer(int id) {
    switch (id) {
    case kIdLocalPath:
    case kIdRemotePath:
    case kCmdMenuCwd:
    case kCmdMenuPwd:
    case kCmdMenuHelp:
    case kCmdMenuSyst:
    case kCmdMenuSite:
    case kCmdMenuQuote:
    case kCmdMenuList:
    case kCmdMenuNlst:
    case kCmdMenuRetr:
    case kCmdMenuStor:
    case kCmdRemoteMaskEnter: return true;
    default: return false;
    }
}

void RunPanelCommand(gui::Window& w, const PanelCommand& c) {
    if (c.refused_while_busy && WorkerBusy()) return;
    if (c.copies_mask) {
        if (c.side == Side::Local)
            SetLocalMask(w.GetText(kIdLocalMask));
        else
            SetRemoteMask(w.GetText(kIdRemoteMask));
    }
    c.run(WindowSession(), MainPanels(w), c.side);
    if (c.run == DirInfoCommand) return;
    UpdateButtons(w);
    // The remote commands that can wait on the host end with the arrow.
    if (c.id == kIdRemoteChgDir || c.id == kCmdRemoteParentDir || c.id == kIdRemoteReList)
        w.SetCursor(gui::Cursor::Arrow);
}

void ListNotification(gui::Window& w, int list_id, int code) {
    const bool file_list = list_id == kIdLocalFiles || list_id == kIdRemoteFiles;
    if (code == gui::kDoubleClick && !file_list) {
        RunPanelCommand(w, *FindPanelCommand(list_id == kIdLocalDirs ? kIdLocalChgDir : kIdRemoteChgDir));
        return;
    }
    if (code == gui::kDoubleClick && file_list && FileListDoubleClick(w, list_id)) return;
    if (code != gui::kDoubleClick || (file_list && g_options.dblclk == kDoubleClickNothing))
        UpdateButtonGroup(w, list_id);
}

// What the user asks of the window, which ends the time a refusal stays in
// view: a button, a menu item or key, a double-click in a list, a path
// chosen. A list's selection, a field's typing and focus are not; Cancel
// belongs to the command it stops; the FTP menu opened is no command yet;
// and the program's own commands are not the user's.
bool IsUserCommand(int id, int code) {
    switch (id) {
    case kIdCancelButton:
    case kCmdFtpMenu:
    case kCmdRefreshModes:
    case kCmdConnectionLost: return false;
    case kIdLocalDirs:
    case kIdLocalFiles:
    case kIdRemoteDirs:
    case kIdRemoteFiles: return code == gui::kDoubleClick;
    case kIdLocalPath:
    case kIdRemotePath: return code == gui::kDoubleClick || code == gui::kCloseUp;
    default: return code == gui::kClicked;
    }
}

// The user's commands that talk to the server: they offer to reconnect a
// session that waits for it.
bool NeedsTheServer(int id) {
    if (const PanelCommand* c = FindPanelCommand(id)) return c->side == Side::Remote && c->run != DirInfoCommand;
    switch (id) {
    case kIdSend:
    case kIdReceive:
    case kIdRemoteView:
    case kIdRemoteExec:
    case kIdRemoteDirs: return true;
    case kIdRemoteFiles: return g_options.dblclk != kDoubleClickNothing;
    case kIdLocalFiles: return g_options.dblclk == kDoubleClickTransfer;
    case kIdLocalPath: return false;
    default: return WaitsForTheTransfer(id);
    }
}

bool EndsTheSession(int id) { return id == kIdConnect || id == kCmdMenuConnect || id == kCmdMenuLater; }

gui::Point UnpackScreenPoint(int code) {
    return gui::Point{static_cast<int16_t>(code & 0xFFFF), static_cast<int16_t>((code >> 16) & 0xFFFF)};
}

}  // namespace

void OnMainCommand(int id, int code) {
    gui::Window* main = gui::GetPlatform().MainWindow();
    if (!main) return;
    gui::Window& w = *main;
    if (IsUserCommand(id, code)) ReleaseRefusal();

    if (id == kIdCancelButton) {
        WindowSession().state.aborted = true;
        NoteTransferCancel();
        net::CancelBlockingCall();
        return;
    }
    // A worker between two of its operations leaves busy at 0 but goes on
    // using the sockets: closing them under it must abort it as well.
    if ((WindowSession().state.busy != 0 || TransferWorkerRunning()) &&
        (id == kCmdMenuLater || id == kIdQuit)) {
        AbortSession(w, id);
        return;
    }

    if (id == kCmdConnectionLost) {
        if (!AwaitReconnect()) EndLostSession(w);
        return;
    }
    if (IsUserCommand(id, code) && ReconnectPending() && !WorkerBusy()) {
        // The connect button reads LATER still: it and the close end the
        // session, as they would have found it ended after any loss.
        if (EndsTheSession(id)) {
            EndLostSession(w);
            return;
        }
        if (NeedsTheServer(id) && !OfferReconnect(w)) return;
    }
    if (const PanelCommand* c = FindPanelCommand(id)) {
        RunPanelCommand(w, *c);
        return;
    }
    if (WorkerBusy() && WaitsForTheTransfer(id)) return;

    switch (id) {
    case kIdLocalPath:
    case kIdRemotePath:
        PathBoxChosen(WindowSession(), MainPanels(w), id == kIdLocalPath ? Side::Local : Side::Remote, code);
        break;
    case kIdLocalDirs:
    case kIdLocalFiles:
    case kIdRemoteDirs:
    case kIdRemoteFiles: ListNotification(w, id, code); break;
    case kIdAscii:
    case kIdBinary:
    case kIdAuto:
        ChooseTransferMode(id);
        RefreshModeControls(w);
        break;
    case kCmdRefreshModes:
        // A transfer's automatic choice comes as the command's code.
        if (code != 0) TakeAutomaticType(static_cast<char>(code));
        RefreshModeControls(w);
        break;
    case kIdConnect:
    case kCmdMenuConnect: ConnectOrClose(w, id); break;
    case kCmdMenuLater: CloseSession(w); break;
    case kIdQuit: w.Close(); break;
    case kIdShowLog:
    case kCmdMenuShowLog: ShowLogWindow(); break;
    case kIdInfo: ShowHelp(0); break;
    case kCmdMenuCwd: MenuChangeDir(); break;
    case kCmdMenuPwd: MenuPrintDir(); break;
    case kCmdMenuHelp: MenuHelp(); break;
    case kCmdMenuSyst: MenuSystem(); break;
    case kCmdMenuSite: MenuSite(); break;
    case kCmdMenuQuote: MenuQuote(); break;
    case kCmdMenuList: MenuList(); break;
    case kCmdMenuNlst: MenuNameList(); break;
    case kCmdMenuAssociate: RunAssociateDialog(); break;
    case kIdFixIt:
    case kCmdMenuFixIt: RunOptionsCommand(w); break;
    case kIdAbout32Bit:
    case kCmdMenu32Bit: ShowAbout(&w); break;
    case kCmdLocalMaskEnter:
        SetLocalMask(w.GetText(kIdLocalMask));
        FillLocalLists(MainPanels(w).local);
        break;
    case kCmdRemoteMaskEnter:
        SetRemoteMask(w.GetText(kIdRemoteMask));
        DoDirList(WindowSession(), MainPanels(w).remote, false);
        break;
    case kCmdFtpMenu: ShowFtpMenu(w, UnpackScreenPoint(code)); break;
    default: RunTransferCommand(w, id); break;
    }
}

void OnMainCreated(gui::Window& w) {
    AttachMessageArea(&w);
    MakeSessionTempFiles(WindowSession());
    LoadListFont();
    // Filled once the list font is in place, so the horizontal extent is
    // measured in it; not connected yet, the listing leaves the remote side
    // empty.
    const Panels panels = MainPanels(w);
    FillLocalLists(panels.local);
    DoDirList(WindowSession(), panels.remote, true);
    UpdateButtons(w);
    RefreshModeControls(w);
    w.AcceptFiles(true);
}

bool OnMainClose(gui::Window& w) {
    // The worker uses the sockets and the window: it stops first.
    StopTransferWorker();
    if (WorkerBusy()) SetWorkerBusy(false);
    CloseSessionSockets();
    // The program ends with the window: a transfer on a session of its own
    // (the command line's) stops waiting as well.
    AbortEverySession();
    if (net::IsBlocking()) net::CancelBlockingCall();

    CloseLogWindow();
    AttachMessageArea(nullptr);
    SaveSessionName(WindowSession().profile.name);
    FreeListingCache(WindowSession());
    RemoveSessionTempFiles(WindowSession());
    w.AcceptFiles(false);
    CloseHelpViewer();
    gui::GetPlatform().Quit(0);
    return true;
}

bool OnMainKeyDown(int key, unsigned modifiers) {
    if (key == gui::kKeyF1) {
        ReleaseRefusal();
        ShowHelp(0);
        return true;
    }
    if (key == gui::kKeyF2) {
        ReleaseRefusal();
        ShowHelp(140);
        return true;
    }
    return false;
}

void OnMainDoubleClick(int x, int y) {
    const gui::Rect& r = g_layout.message_area;
    if (x > r.x && x < r.Right() && y > r.y && y < r.Bottom()) ShowLogWindow();
}

void OnFilesDropped(const std::vector<std::string>& files, int x, int y) {
    ReleaseRefusal();
    gui::Window* main = gui::GetPlatform().MainWindow();
    if (main && ReconnectPending() && !WorkerBusy() && !OfferReconnect(*main)) return;
    OnTransferFilesDropped(files);
}
