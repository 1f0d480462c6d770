/*
 * Opens the window's session through LinkUp, after the profile dialog or straight from the live
 * profile, and ends it through Disconnect or AbortSession, which share CloseSessionSockets. A
 * state.ctrl_skt of -1 means that no session is open, and ConnectOrClose picks its direction by
 * it. The orderly close does not stop a worker; the abort does so first and closes the sockets
 * afterwards. A connection found gone takes one of these two ways, depending on what is still
 * running.
 */
#include "ui/connect_command.h"

#include <string>
#include <strings.h>

#include "common/message_log.h"
#include "common/program_options.h"
#include "common/startup_directory.h"
#include "common/worker_busy.h"
#include "config/profile_dialog.h"
#include "listing/dir_list.h"
#include "listing/listing_cache.h"
#include "listing/local_directory.h"
#include "listing/local_lists.h"
#include "platform/gui/platform.h"
#include "session/control_connection.h"
#include "session/login.h"
#include "session/remote_commands.h"
#include "session/session.h"
#include "transfer/transfer_worker.h"
#include "ui/control_table.h"
#include "ui/keep_alive.h"
#include "ui/main_controls.h"
#include "ui/mode_controls.h"
#include "ui/panels.h"
#include "ui/update_buttons.h"
#include "ui/window_session.h"

namespace {

// True while Disconnect or AbortSession closes the sockets: their QUIT
// waits in a blocking call whose hook may deliver another close request.
bool g_closing = false;

void ShowDisconnected(gui::Window& w) {
    w.SetCaption(kProgramName);
    w.SetText(kIdConnect, kConnectLabel);
}

void ChangeLocalDirectory(const char* dir) {
    // The name "origdir", in upper or lower case, stands for the directory saved in
    // g_startup_directory; anything else is used as written.
    const char* target = strcasecmp(dir, "origdir") == 0 ? g_startup_directory.c_str() : dir;
    // Like the other local directory changes, a failure is not reported
    // here: the local lists show where the program stayed.
    (void)SetLocalDirectory(target);
}

void LinkUp(gui::Window& w, int command) {
    // AbortSession sets this flag and nothing in the closing code here resets it, so it is cleared
    // before a new login starts.
    WindowSession().state.aborted = false;
    if (WindowSession().profile.local_dir[0]) {
        ChangeLocalDirectory(WindowSession().profile.local_dir);
        FillLocalLists(MainPanels(w).local);
    }
    RecreateRemoteFileList(w);

    WindowSession().state.ctrl_skt = LoginWithRetries(WindowSession(), WindowSession().profile);
    if (WindowSession().state.ctrl_skt != -1) {
        w.SetText(kIdConnect, kCloseLabel);
        StartKeepAlive();
        if (WindowSession().profile.remote_dir[0])
            ChangeDir(WindowSession(), WindowSession().state.ctrl_skt, WindowSession().profile.remote_dir);
        // Only kIdConnect lists the remote directory at once; the menu's connect command logs in
        // without a listing.
        if (command == kIdConnect) DoDirList(WindowSession(), MainPanels(w).remote, true);
    }
}

void ShowLinkState(gui::Window& w) {
    UpdateButtons(w);
    w.SetCursor(gui::Cursor::Arrow);
    gui::GetPlatform().PostCommand(kCmdRefreshModes, 0);
}

}  // namespace

void CloseSessionSockets() {
    Session& session = WindowSession();
    SessionState& s = session.state;
    // The keep-alive is stopped before any socket is touched.
    StopKeepAlive();
    if (s.listen_skt != -1) s.listen_skt = CloseSocketEndingWait(session, s.listen_skt);
    if (s.data_skt != -1) s.data_skt = CloseSocketEndingWait(session, s.data_skt);
    // QUIT needs the control socket still open, so it goes out before the close. The socket's
    // field takes the closing call's result, and with no control socket the two flags below stay
    // as they are.
    if (s.ctrl_skt != -1) {
        SendCommand(session, s.ctrl_skt, "QUIT");
        s.ctrl_skt = CloseSocketEndingWait(session, s.ctrl_skt);
        s.connected = false;
        // With the flag cleared, an EndLostSession that comes later finds nothing to do and leaves
        // a newer session alone.
        s.lost = false;
    }
}

void ConnectOrClose(gui::Window& w, int command) {
    if (WorkerBusy()) return;
    if (WindowSession().state.ctrl_skt != -1) {
        CloseSession(w);
        return;
    }

    const Panels panels = MainPanels(w);
    FreeListingCache(WindowSession(), &panels.remote);
    if (RunProfileDialog(WindowSession().profile) == 1) {
        // The live profile is replaced only when the dialog returned 1; after any other result the
        // old one stays and no login is tried.
        WindowSession().profile = g_work_profile;
        LinkUp(w, command);
    }
    ShowLinkState(w);
}

void ConnectLiveProfile(gui::Window& w) {
    if (WorkerBusy() || WindowSession().state.ctrl_skt != -1) return;
    // Passing kIdConnect makes LinkUp list the remote directory after the login.
    LinkUp(w, kIdConnect);
    ShowLinkState(w);
}

bool Disconnect(gui::Window& w) {
    // A nested call must not close the same sockets again or clear the flag while the outer call
    // is still at work.
    if (g_closing) return WindowSession().state.connected;
    g_closing = true;
    CloseSessionSockets();
    g_closing = false;

    ShowDisconnected(w);
    DoDirList(WindowSession(), MainPanels(w).remote, true);
    WindowSession().state.can_mkd = false;
    WindowSession().state.can_rmd = false;
    WindowSession().state.can_rnfr = false;
    WindowSession().state.can_dele = false;
    WindowSession().state.cdup_ok = true;
    UpdateButtons(w);
    return WindowSession().state.connected;
}

void CloseSession(gui::Window& w) {
    Disconnect(w);
    UpdateButtons(w);
    w.SetCaption(kProgramName);
    const Panels panels = MainPanels(w);
    FreeListingCache(WindowSession(), &panels.remote);
}

void AbortSession(gui::Window& w, int command) {
    // Set before the test for a running close, so that an abort arriving inside one still marks
    // the session as aborted.
    WindowSession().state.aborted = true;
    if (g_closing) return;
    g_closing = true;
    // Read before the worker is stopped, because the mark may have changed by the time that
    // returns.
    const bool worker_busy = WorkerBusy();
    if (worker_busy) LogMessage("Aborting thread.");
    // The worker must be gone before its sockets are closed under it.
    StopTransferWorker();
    if (worker_busy) SetWorkerBusy(false);
    CloseSessionSockets();
    g_closing = false;

    ShowDisconnected(w);
    UpdateButtonGroup(w, kIdRemoteDirs);
    UpdateButtonGroup(w, kIdRemoteFiles);
    if (command == kIdQuit)
        w.Close();
    else
        DoDirList(WindowSession(), MainPanels(w).remote, true);
}

void EndLostSession(gui::Window& w) {
    // A close or a new connection since the loss was found has ended it.
    if (!WindowSession().state.lost) return;
    // Copied first, since the message is written only after the session has been ended.
    const std::string host = WindowSession().profile.host;
    // A waiting command or a running worker needs the forced way. Passing kCmdMenuLater rather
    // than kIdQuit keeps the window open.
    if (WindowSession().state.busy != 0 || TransferWorkerRunning())
        AbortSession(w, kCmdMenuLater);
    else
        CloseSession(w);
    LogFormat("Connection to %s lost", host.c_str());
}
