#include "transfer/view_file.h"

#include <cstdlib>
#include <string>

#include "common/message_log.h"
#include "common/worker_busy.h"
#include "platform/gui/platform.h"
#include "session/session.h"
#include "session/session_state.h"
#include "session/session_temp_files.h"
#include "session/transfer_drivers.h"
#include "session/window_seam.h"
#include "transfer/launch_file.h"
#include "transfer/recvuniq.h"
#include "transfer/text_viewer.h"

namespace {

gui::Window* MainWindow() { return gui::HasPlatform() ? gui::GetPlatform().MainWindow() : nullptr; }

void ViewOrOpenLocal(bool view, const std::string& name) {
    if (name.empty()) return;
    if (view)
        ShowInTextViewer(name, name);
    else
        LaunchFile(MainWindow(), name.c_str());
}

// A file is viewed as text, whatever its name would choose. The window
// is titled with the remote name, not with the temporary file's.
void ViewRemote(const std::string& remote_name, const std::string& command) {
    TransferSettings settings = OptionTransferSettings();
    settings.amode = false;
    if (ReceiveFile(g_default_session, g_session.ctrl_skt, command.c_str(),
                    g_default_session.view_file.c_str(), 'A', settings) == 2)
        ShowInTextViewer(g_default_session.view_file, remote_name);
}

// The fetched file keeps the remote file's name, so that its extension
// picks the program. It goes into a folder of its own that only we can
// write, since a name anyone may choose in the shared temporary folder
// could be a link planted there.
std::string ExecPath(const std::string& remote_name) {
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/txtXXXXXX";
    if (!mkdtemp(dir.data())) return {};
    std::string remote = remote_name;
    char local[kNameSize];
    recvuniq(local, sizeof local, remote.data(), NameFrom::Server, dir.c_str());
    return dir + "/" + local;
}

void OpenRemote(const std::string& remote_name, const std::string& command) {
    const std::string path = ExecPath(remote_name);
    if (path.empty()) return;
    LogFormat("receiving %s as %s", remote_name.c_str(), path.c_str());
    if (ReceiveFile(g_default_session, g_session.ctrl_skt, command.c_str(), path.c_str(), 'I') == 2)
        LaunchFile(MainWindow(), path.c_str(), true);
}

void ViewOrOpenRemote(bool view, const std::string& name) {
    if (name.empty()) return;
    SetWorkerBusy(true);
    const std::string command = "RETR " + name;
    if (view)
        ViewRemote(name, command);
    else
        OpenRemote(name, command);
    Seam().RefreshLocalLists();
    SetWorkerBusy(false);
}

}  // namespace

void ViewOrOpenFile(PanelSide side, bool view, const std::string& name) {
    if (side == PanelSide::Local)
        ViewOrOpenLocal(view, name);
    else
        ViewOrOpenRemote(view, name);
    Seam().UpdateButtons();
}
