/*
 * Sends the directory and file commands of the remote panel and returns the class of the server's
 * last reply, the first digit of its code. Several commands are repeated in their older X form
 * when the server does not know the name. Except for PrintDir, the functions pass their result
 * through KeepRefusalInView, so a refusal stays visible to the user.
 */
#include "session/remote_commands.h"

#include <cstring>

#include "common/host_type_codes.h"
#include "common/message_log.h"
#include "session/control_connection.h"
#include "session/engine_questions.h"
#include "session/session.h"
#include "session/session_state.h"
#include "session/transfer_drivers.h"

namespace {

constexpr int kAccountHelpTopic = 80;

int LastClass(Session& session) { return session.state.last_code / 100; }

// Only 500 counts as an unknown command. A 550, for example, refuses this name, and the X form
// would not help.
bool NotUnderstood(Session& session, int cls) { return cls == 5 && session.state.last_code == 500; }

// The server wants an account before it changes the directory.
void SendAccount(Session& session, int ctrl) {
    SessionProfile& p = session.profile;
    char answer[sizeof p.account];
    std::strcpy(answer, p.account);
    int ok;
    // Asks again while the user answers Ok with an empty field; any other answer leaves the stored
    // account unchanged and sends nothing.
    do {
        ok = Questions().Prompt(PromptKind::Password, kAccountHelpTopic, answer, sizeof answer,
                                "Password required:");
    } while (ok == 1 && answer[0] == '\0');
    // The shared answer held the account in clear.
    Questions().ForgetPromptAnswer();
    if (ok != 1) return;
    std::strcpy(p.account, answer);
    if (p.account[0] != '\0') SendCommand(session, ctrl, "ACCT %s", p.account);
}

int SendChangeDir(Session& session, int ctrl, const char* name) {
    bool up = std::strcmp(name, "..") == 0;
    if (session.state.cdup_ok && up) {
        // A refused CDUP falls through to "CWD ..".
        if (SendCommand(session, ctrl, "CDUP") == 2) return 2;
    } else if (session.profile.host_type == kHostTypeVmsUcx && name[0] != '[') {
        // A relative name is put in VMS form, so "SUB" is sent as "CWD [.SUB]"; if that is
        // refused, the plain name is tried below.
        int cls = SendCommand(session, ctrl, "CWD [.%s]", name);
        if (cls != 5) return cls;
    }
    int cls = SendNameCommand(session, ctrl, "CWD %s", name);
    if (NotUnderstood(session, cls)) cls = SendNameCommand(session, ctrl, "XCWD %s", name);
    if (cls == 3) SendAccount(session, ctrl);
    // Read afresh instead of returning cls, because ACCT may have been answered since. CWD is not
    // repeated after it.
    return LastClass(session);
}

}  // namespace

// Returns cls unchanged, so callers can wrap their result in it.
int KeepRefusalInView(Session& session, int cls) {
    if (cls == 4 || cls == 5) HoldRefusalInView(session.state.reply_line);
    return cls;
}

int ChangeDir(Session& session, int ctrl, const char* name) {
    // An empty name counts as success and nothing is sent.
    if (name[0] == '\0') return 2;
    return KeepRefusalInView(session, SendChangeDir(session, ctrl, name));
}

int PrintDir(Session& session, int ctrl) {
    if (NotUnderstood(session, SendCommand(session, ctrl, "PWD"))) SendCommand(session, ctrl, "XPWD");
    return LastClass(session);
}

int MakeDir(Session& session, int ctrl, const char* name) {
    if (NotUnderstood(session, SendCommand(session, ctrl, "MKD %s", name)))
        SendCommand(session, ctrl, "XMKD %s", name);
    return KeepRefusalInView(session, LastClass(session));
}

int RemoveDir(Session& session, int ctrl, const char* name) {
    if (NotUnderstood(session, SendNameCommand(session, ctrl, "RMD %s", name)))
        SendNameCommand(session, ctrl, "XRMD %s", name);
    return KeepRefusalInView(session, LastClass(session));
}

int DeleteFile(Session& session, int ctrl, const char* name) {
    SendNameCommand(session, ctrl, "DELE %s", name);
    return KeepRefusalInView(session, LastClass(session));
}

int RemoteCommand(Session& session, int ctrl, const char* text) {
    // Listings arrive over a data connection, so they take the transfer path.
    if (std::strncmp(text, "LIST", 4) == 0 || std::strncmp(text, "NLST", 4) == 0)
        ReceiveListing(session, ctrl, text);
    else
        SendCommand(session, ctrl, "%s", text);
    return KeepRefusalInView(session, LastClass(session));
}
