/*
 * Brings a lost session back once the user agrees. The old sockets are closed first, then the
 * login runs with the session's own profile, and after it come the button label, the keep-alive
 * and the former remote folder. Refusal and a failed login each end the session by their own route
 * and return false, so a caller goes on only after true.
 */
#include "ui/reconnect.h"

#include <cstdio>
#include <string>

#include "common/program_options.h"
#include "platform/gui/codes.h"
#include "session/engine_questions.h"
#include "session/login.h"
#include "session/remote_commands.h"
#include "session/session.h"
#include "ui/connect_command.h"
#include "ui/control_table.h"
#include "ui/keep_alive.h"
#include "ui/update_buttons.h"
#include "ui/window_session.h"

namespace {

constexpr const char* kUndecipherable = "undecipherable";

}  // namespace

bool OfferReconnect(gui::Window& w) {
    Session& session = WindowSession();
    char text[128];
    std::snprintf(text, sizeof text, "Reconnect to %s?", session.profile.host);
    if (Questions().MessageBox(text, kProgramName, gui::kMbYesNo | gui::kMbIconQuestion) != gui::kIdYes) {
        EndLostSession(w);
        return false;
    }

    // Copied before the login, so the way back does not depend on what logging in does to the
    // session's folder.
    const std::string folder = session.remote_dir;
    // Nothing goes out on the connection that is gone: it is only closed.
    CloseSessionSockets();
    SessionState& s = session.state;
    // An abort left over from the old connection must not count against the new login.
    s.aborted = false;
    s.ctrl_skt = LoginWithRetries(session, session.profile);
    if (s.ctrl_skt == -1) {
        CloseSession(w);
        return false;
    }
    w.SetText(kIdConnect, kCloseLabel);
    StartKeepAlive();
    // ChangeDir needs the new socket, so it follows the login; an unknown folder, empty or
    // "undecipherable", leaves the session where the login put it.
    if (!folder.empty() && folder != kUndecipherable) ChangeDir(session, s.ctrl_skt, folder.c_str());
    UpdateButtons(w);
    return true;
}
