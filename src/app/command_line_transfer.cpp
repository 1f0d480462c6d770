#include "app/command_line_transfer.h"

#include "app/command_line_syntax.h"
#include "app/url_profile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "common/message_log.h"
#include "common/program_options.h"
#include "common/shown_text.h"
#include "listing/local_directory.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"
#include "session/control_connection.h"
#include "session/failure_reason.h"
#include "session/login.h"
#include "session/session.h"
#include "session/transfer_drivers.h"
#include "transfer/kept_time.h"
#include "transfer/recvuniq.h"
#include "ui/prompts.h"

int g_command_line_exit_status = 1;

namespace {

constexpr int kAskHelpTopic = 145;

// What the transfer takes instead of the program's options: the status
// dialog, no STOU, and nobody asked where no display shows a question.
struct Settings {
    LoginSettings login;
    TransferSettings transfer;
};

Settings CommandLineSettings() {
    const bool display = RealDisplayPresent();
    TransferSettings transfer = OptionTransferSettings();
    transfer.hash = true;
    transfer.stou = false;
    transfer.unattended = !display;
    // A box waits for a click: only where someone can give it.
    transfer.box_unreadable_file = display;
    return {LoginSettings{!display}, transfer};
}

void PrepareSession(Session& session) {
    ClearFailureReason(session);
    session.state.reply_line[0] = '\0';
    // No debug lines, as with VERBOSE off; the log is the program's own.
    SetDebugMessages(false);
    session.profile.retries = 3;
}

void ShowMessage(Session& session, gui::Window* window, const std::string& text) {
    // The server's last reply rarely tells why a transfer failed here; a
    // script's reader learns it from the reason the log gave, put first.
    const std::string reason = FailureReason(session);
    if (!reason.empty()) std::fprintf(stderr, "%s\n", ShownText(reason).c_str());
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    if (!RealDisplayPresent()) return;
    if (window) window->ShowWindow(gui::ShowState::Normal);
    gui::GetPlatform().MessageBox(text, kProgramName, gui::kMbOk);
}

int Fail(Session& session, gui::Window* window, const std::string& text) {
    ShowMessage(session, window, text);
    return 0;
}

// Whatever the transfer left open goes with the session.
void CloseTransferSockets(Session& session) {
    SessionState& s = session.state;
    s.listen_skt = CloseSocket(session, s.listen_skt);
    s.data_skt = CloseSocket(session, s.data_skt);
    s.ctrl_skt = CloseSocket(session, s.ctrl_skt);
    s.connected = false;
}

int Run(Session& session, gui::Window* window, char* text, size_t size) {
    PrepareSession(session);
    const Settings settings = CommandLineSettings();

    if (strncasecmp(text, "-ask", 4) == 0) {
        // Nobody could answer where no display shows the prompt.
        if (settings.login.unattended) return 0;
        g_prompt_help_topic = kAskHelpTopic;
        if (!PromptLine(nullptr, 0, "%s", "Enter command line:")) return 0;
        std::snprintf(text, size, "%s", g_prompt_answer);
    }

    const TransferRequest request = ParseTransferRequest(text);
    if (request.form == TransferRequest::Form::NoLocalName)
        return Fail(session, window, std::string("Can't send file with no name\n") + kCommandLineSyntax);
    // A folder opens in the window; there is no file here to transfer.
    if (request.form == TransferRequest::Form::NoHostPath || request.form == TransferRequest::Form::Folder)
        return Fail(session, window, kCommandLineSyntax);
    const bool sending = request.form == TransferRequest::Form::Send;
    const TransferType type = request.type;
    const std::string& local_path = request.local_path;
    const std::string& remote_path = request.remote_path;

    const std::string host = LoadUrlProfile(session.profile, request);
    const char* local_dir = session.profile.local_dir;
    // "origdir" is the directory the program started in, where it still is.
    if (local_dir[0] && strcasecmp(local_dir, "origdir") != 0) SetLocalDirectory(local_dir);

    const size_t slash = remote_path.rfind('/');
    std::string file_name = slash == std::string::npos ? remote_path : remote_path.substr(slash + 1);
    file_name.resize(std::min<size_t>(file_name.size(), 255));
    // A given local path is used whole: cut short it would name another file.
    std::string local_name = local_path;
    if (local_name.empty()) {
        char reduced[80];
        // Receive unique is off: the name asked for is the name written.
        recvuniq(reduced, sizeof reduced, file_name.data(), NameFrom::User, session.profile.host_type,
                 nullptr, false);
        local_name = reduced;
    }

    if (sending)
        LogFormat("sending %s to %s as %s", local_name.c_str(), host.c_str(), remote_path.c_str());
    else
        LogFormat("receiving %s from %s as %s", remote_path.c_str(), host.c_str(), local_name.c_str());

    const int sock = LoginWithRetries(session, session.profile, settings.login);
    if (sock == -1)
        return Fail(session, window,
                    ShownText(session.state.reply_line) + "Link-UP failed to " + ShownText(host));

    // What went wrong while logging in is told by the replies.
    ClearFailureReason(session);
    session.state.ctrl_skt = sock;
    int result;
    if (sending) {
        result = SendFile(session, sock, ("STOR " + remote_path).c_str(), local_name.c_str(), type,
                          settings.transfer);
        if (result == 2 && !settings.transfer.stou) KeepSentTime(session, local_name, remote_path);
    } else {
        session.state.expected_size = 0;
        result = ReceiveFile(session, sock, ("RETR " + remote_path).c_str(), local_name.c_str(), type,
                             settings.transfer);
        if (result == 2) KeepReceivedTime(session, remote_path, local_name, session.state.type_in_use != 'A');
    }
    CloseTransferSockets(session);
    if (result == 2) return 1;
    // The reply and the names are the server's or the command line's bytes;
    // only the program's own line breaks reach the terminal. After a
    // time-out there is no last reply to show.
    std::string last_reply = ShownText(session.state.reply_line);
    if (!last_reply.empty()) last_reply += '\n';
    return Fail(session, window,
                last_reply + "Transfer failed for " + ShownText(remote_path) + " from " + ShownText(host));
}

}  // namespace

bool RealDisplayPresent() {
    const char* qpa = std::getenv("QT_QPA_PLATFORM");
    if (qpa && (std::strncmp(qpa, "offscreen", 9) == 0 || std::strncmp(qpa, "minimal", 7) == 0)) return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

int RunCommandLineTransfer(Session& session, gui::Window* window, char* text, size_t size) {
    const int ok = Run(session, window, text, size);
    g_command_line_exit_status = ok ? 0 : 1;
    return ok;
}
