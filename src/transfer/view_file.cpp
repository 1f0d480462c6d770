#include "transfer/view_file.h"

#include <cstdlib>
#include <string>

#include "common/message_log.h"
#include "common/worker_busy.h"
#include "platform/gui/platform.h"
#include "session/engine_reports.h"
#include "session/session.h"
#include "session/session_temp_files.h"
#include "session/transfer_drivers.h"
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
void ViewRemote(Session& session, const std::string& remote_name, const std::string& command) {
    TransferSettings settings = OptionTransferSettings();
    settings.amode = false;
    if (ReceiveFile(session, session.state.ctrl_skt, command.c_str(), session.view_file.c_str(), 'A',
                    settings) == 2)
        ShowInTextViewer(session.view_file, remote_name);
}

// The fetched file keeps the remote file's name, so that its extension
// picks the program. It goes into a folder of its own that only we can
// write, since a name anyone may choose in the shared temporary folder
// could be a link planted there.
std::string ExecPath(const Session& session, const std::string& remote_name) {
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/txtXXXXXX";
    if (!mkdtemp(dir.data())) return {};
    std::string remote = remote_name;
    char local[kNameSize];
    recvuniq(local, sizeof local, remote.data(), NameFrom::Server, session.profile.host_type, dir.c_str());
    return dir + "/" + local;
}

void OpenRemote(Session& session, const std::string& remote_name, const std::string& command) {
    const std::string path = ExecPath(session, remote_name);
    if (path.empty()) return;
    LogFormat("receiving %s as %s", remote_name.c_str(), path.c_str());
    if (ReceiveFile(session, session.state.ctrl_skt, command.c_str(), path.c_str(), 'I') == 2)
        LaunchFile(MainWindow(), path.c_str(), true);
}

void ViewOrOpenRemote(Session& session, bool view, const std::string& name) {
    if (name.empty()) return;
    SetWorkerBusy(true);
    const std::string command = "RETR " + name;
    if (view)
        ViewRemote(session, name, command);
    else
        OpenRemote(session, name, command);
    Reports().RefreshLocalLists();
    SetWorkerBusy(false);
}

}  // namespace

void ViewOrOpenFile(Session& session, PanelSide side, bool view, const std::string& name) {
    if (side == PanelSide::Local)
        ViewOrOpenLocal(view, name);
    else
        ViewOrOpenRemote(session, view, name);
    Reports().UpdateButtons();
}
