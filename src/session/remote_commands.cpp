#include "session/remote_commands.h"

#include <cstring>

#include "common/host_type_codes.h"
#include "common/message_log.h"
#include "session/control_connection.h"
#include "session/session_state.h"
#include "session/transfer_drivers.h"
#include "session/window_seam.h"

namespace {

constexpr int kAccountHelpTopic = 80;

int LastClass() { return g_session.last_code / 100; }

bool NotUnderstood(int cls) { return cls == 5 && g_session.last_code == 500; }

// The server wants an account before it changes the directory.
void SendAccount(int ctrl) {
    SessionProfile& p = g_live_profile;
    char answer[sizeof p.account];
    std::strcpy(answer, p.account);
    int ok;
    do {
        ok = Seam().Prompt(PromptKind::Password, kAccountHelpTopic, answer, sizeof answer,
                           "Password required:");
    } while (ok == 1 && answer[0] == '\0');
    // The shared answer held the account in clear.
    Seam().ForgetPromptAnswer();
    if (ok != 1) return;
    std::strcpy(p.account, answer);
    if (p.account[0] != '\0') SendCommand(ctrl, "ACCT %s", p.account);
}

int SendChangeDir(int ctrl, const char* name) {
    bool up = std::strcmp(name, "..") == 0;
    if (g_session.cdup_ok && up) {
        if (SendCommand(ctrl, "CDUP") == 2) return 2;
    } else if (g_live_profile.host_type == kHostTypeVmsUcx && name[0] != '[') {
        int cls = SendCommand(ctrl, "CWD [.%s]", name);
        if (cls != 5) return cls;
    }
    int cls = SendCommand(ctrl, "CWD %s", name);
    if (NotUnderstood(cls)) cls = SendCommand(ctrl, "XCWD %s", name);
    if (cls == 3) SendAccount(ctrl);
    return LastClass();
}

}  // namespace

int KeepRefusalInView(int cls) {
    if (cls == 4 || cls == 5) HoldRefusalInView(g_session.reply_line);
    return cls;
}

int ChangeDir(int ctrl, const char* name) {
    if (name[0] == '\0') return 2;
    return KeepRefusalInView(SendChangeDir(ctrl, name));
}

int PrintDir(int ctrl) {
    if (NotUnderstood(SendCommand(ctrl, "PWD"))) SendCommand(ctrl, "XPWD");
    return LastClass();
}

int MakeDir(int ctrl, const char* name) {
    if (NotUnderstood(SendCommand(ctrl, "MKD %s", name))) SendCommand(ctrl, "XMKD %s", name);
    return KeepRefusalInView(LastClass());
}

int RemoveDir(int ctrl, const char* name) {
    if (NotUnderstood(SendCommand(ctrl, "RMD %s", name))) SendCommand(ctrl, "XRMD %s", name);
    return KeepRefusalInView(LastClass());
}

int DeleteFile(int ctrl, const char* name) {
    SendCommand(ctrl, "DELE %s", name);
    return KeepRefusalInView(LastClass());
}

int RemoteCommand(int ctrl, const char* text) {
    if (std::strncmp(text, "LIST", 4) == 0 || std::strncmp(text, "NLST", 4) == 0)
        ReceiveListing(ctrl, text);
    else
        SendCommand(ctrl, "%s", text);
    return KeepRefusalInView(LastClass());
}
