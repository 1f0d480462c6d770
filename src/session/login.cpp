#include "session/login.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/firewall_section.h"
#include "common/host_type_codes.h"
#include "common/message_log.h"
#include "common/program_options.h"
#include "platform/gui/platform.h"
#include "platform/net/error_codes.h"
#include "platform/net/socket_calls.h"
#include "session/control_connection.h"
#include "session/engine_questions.h"
#include "session/engine_reports.h"
#include "session/host_types.h"
#include "session/secure_connection.h"
#include "session/server_features.h"
#include "session/session.h"

namespace {

enum FirewallType { kSiteHostname = 0, kUserAfterLogon = 1, kUserNoLogon = 2, kProxyOpen = 3 };

// Asks while the field stays empty and the user answers Ok. The shared
// answer is wiped afterwards, so a password does not linger there.
template <size_t N>
void AskUntilFilled(char (&field)[N], PromptKind kind, const char* text, int help_topic, bool unattended) {
    while (!field[0] && !unattended) {
        if (!Questions().Prompt(kind, help_topic, field, N, text)) break;
    }
    Questions().ForgetPromptAnswer();
}

int Quit(Session& session, int sock, const char* message) {
    LogMessage(message);
    CloseSocket(session, sock);
    session.state.connected = false;
    return -1;
}

// The logon of the firewall itself (types 0 and 1); false when refused.
// Its password is the stored one, else the one typed this run.
bool FirewallLogon(Session& session, int sock, const FirewallSection& fw, bool unattended) {
    int cls = SendCommand(session, sock, "USER %s", fw.user.c_str());
    if (cls == 3) {
        char password[80];
        std::snprintf(password, sizeof password, "%s",
                      fw.has_password ? fw.password.c_str() : g_firewall.password);
        if (!password[0]) {
            AskUntilFilled(password, PromptKind::Password, "Need a password for the firewall:", 82,
                           unattended);
            // Kept for the run, so a retry does not ask again.
            std::memcpy(g_firewall.password, password, sizeof password);
        }
        cls = SendCommand(session, sock, "PASS %s", password);
        std::memset(password, 0, sizeof password);
    }
    return cls == 2;
}

// USER (unless already sent), PASS and ACCT; the class that decides.
int UserLogon(Session& session, int sock, SessionProfile& p, bool user_sent, bool unattended) {
    if (!user_sent) {
        int cls = SendCommand(session, sock, "USER %s", p.user);
        if (cls != 3) return cls;
    }
    AskUntilFilled(p.password, PromptKind::Password, "Need a password:", 80, unattended);
    if (!p.password[0]) return 3;
    int cls = SendCommand(session, sock, "PASS %s", p.password);
    if (cls == 3) {
        AskUntilFilled(p.account, PromptKind::Plain, "Need an account:", 85, unattended);
        if (p.account[0]) cls = SendCommand(session, sock, "ACCT %s", p.account);
    } else if (cls == 2 && std::strstr(session.state.reply_line, "ACCOUNT")) {
        AskUntilFilled(p.account, PromptKind::Plain, "Need an account:", 85, unattended);
        // The server already let us in; a refused account changes nothing.
        if (p.account[0]) SendCommand(session, sock, "ACCT %s", p.account);
    }
    return cls;
}

// Where the logon goes on after the firewall's own steps.
enum class Next { UserLogon, Password, LoggedIn, Failed };

// The firewall's steps; on Failed the socket is closed and the reason logged.
Next FirewallSequence(Session& session, int sock, SessionProfile& p, const FirewallSection& fw,
                      bool unattended) {
    switch (fw.type) {
    case kSiteHostname:
    case kUserAfterLogon:
        if (!FirewallLogon(session, sock, fw, unattended)) {
            LogMessage("Firewall logon failure, so quitting");
            CloseSocket(session, sock);
            return Next::Failed;
        }
        if (fw.type == kSiteHostname) {
            if (SendCommand(session, sock, "SITE %s", p.host) == 5) break;
            session.state.connected = true;
            return Next::UserLogon;
        }
        if (SendCommand(session, sock, "USER %s@%s", p.user, p.host) != 3) break;
        return Next::Password;
    case kUserNoLogon:
        switch (SendCommand(session, sock, "USER %s@%s", p.user, p.host)) {
        case 2: DetectFromBanner(session, session.state.reply_line); return Next::LoggedIn;
        case 3: return Next::Password;
        }
        break;
    case kProxyOpen: {
        int cls = SendCommand(session, sock, "OPEN %s", p.host);
        if (cls != 2 && cls != 3) break;
        DetectFromBanner(session, session.state.reply_line);
        session.state.connected = true;
        return Next::UserLogon;
    }
    default: return Next::UserLogon;
    }
    Quit(session, sock, "Link-UP to final destination failed, so quitting");
    return Next::Failed;
}

// FEAT when the profile asks for it, and OPTS UTF8 ON to a server that
// offers UTF8 (whatever it answers): the session's features from then on,
// none without it. A server that refuses FEAT has none. false when the
// server ended the connection meanwhile.
bool AskServerFeatures(Session& session, int sock, bool ask) {
    session.features = ServerFeatures{};
    session.machine_listing_failed = false;
    if (!ask) return true;
    std::vector<std::string> lines;
    session.state.reply_lines = &lines;
    const int cls = SendCommand(session, sock, "FEAT");
    session.state.reply_lines = nullptr;
    if (cls == 2) session.features = ParseFeatures(lines);
    if (session.features.utf8) SendCommand(session, sock, "OPTS UTF8 ON");
    return session.state.last_code != 421 && !session.state.dropped;
}

void SetConnectedCaption(Session& session, int sock, const SessionProfile& p) {
    char caption[256];
    std::snprintf(caption, sizeof caption, "%s %s%s", kProgramName, p.host,
                  tls::IsSecure(sock) ? " (encrypted)" : "");
    Reports().SetCaption(caption);
}

}  // namespace

LoginSettings OptionLoginSettings() { return {g_options.unattended}; }

int LoginWithRetries(Session& session, SessionProfile& p, const LoginSettings& settings) {
    int sock = Login(session, p, settings);
    while (sock == -1) {
        // The count is unsigned and used up.
        unsigned remembered = static_cast<unsigned>(p.retries);
        p.retries = static_cast<int32_t>(remembered - 1);
        // A connection the server closed before the login ended is a failed
        // attempt like a refused one; only Cancel and the time-out stop here.
        if (remembered == 0 || (session.state.aborted && !session.state.dropped)) break;
        session.state.aborted = false;
        // Lets a click on the cancel button arrive between two attempts.
        if (gui::HasPlatform()) gui::GetPlatform().PumpEvents();
        sock = Login(session, p, settings);
    }
    return sock;
}

int Login(Session& session, SessionProfile& p, const LoginSettings& settings) {
    if (session.state.connected) {
        LogMessage("Already connected!");
        return -1;
    }
    ++session.state.busy;
    session.state.dropped = false;

    FirewallSection fw;
    const char* host = p.host;
    if (p.use_firewall) {
        fw = ReadFirewallSection();
        host = fw.host.c_str();
        p.port = fw.port;
    }

    int sock = ConnectControl(session, host, ControlPort(p.tls, p.port));
    if (sock == -1) {
        LogFormat("Connection to %s failed", host);
        --session.state.busy;
        return -1;
    }

    if (!net::LocalAddress(sock, &session.state.local_addr)) {
        ReportSocketError(session, "getsockname", net::LastError());
        --session.state.busy;
        session.state.connected = false;
        CloseSocket(session, sock);
        return -1;
    }
    char dotted[64];
    LogFormat("[%u] from %s port %u", static_cast<unsigned>(sock), net::AddressText(session.state.local_addr, dotted),
              net::PortOf(session.state.local_addr));

    session.state.protect_data = false;
    if (p.tls == kTlsImplicit && !SecureControlConnection(session, sock, host, settings.unattended)) {
        --session.state.busy;
        CloseSocket(session, sock);
        return -1;
    }

    // A code left from the last session would make a greeting whose first
    // line has no code run on past its end.
    session.state.last_code = 0;
    session.state.greeting_detect = true;
    int cls;
    do { cls = ReadReply(session, sock); } while (cls == 1 && !session.state.aborted);
    session.state.greeting_detect = false;

    if (cls != 2) {
        if (cls == 4)
            LogMessage("connection failed");
        else
            LogFormat("unk open msg \"%s\" %u", session.state.reply_line,
                      static_cast<unsigned>(session.state.last_code));
        --session.state.busy;
        CloseSocket(session, sock);
        return -1;
    }

    if (!net::SetOobInline(sock, true)) ReportSocketError(session, "setsockopt", net::LastError());
    --session.state.busy;

    if (!NegotiateExplicitTls(session, sock, p.tls, host, settings.unattended)) {
        CloseSocket(session, sock);
        return -1;
    }

    Next next =
        p.use_firewall ? FirewallSequence(session, sock, p, fw, settings.unattended) : Next::UserLogon;
    if (next == Next::Failed) return -1;
    cls =
        next == Next::LoggedIn ? 2 : UserLogon(session, sock, p, next == Next::Password, settings.unattended);
    if (cls != 2) return Quit(session, sock, "logon failure, so quitting");
    if (!ProtectDataConnections(session, sock, p.tls, host)) {
        CloseSocket(session, sock);
        session.state.connected = false;
        return -1;
    }

    if (!AskServerFeatures(session, sock, p.features)) {
        CloseSocket(session, sock);
        return -1;
    }
    if (p.init_cmd[0]) SendCommand(session, sock, "%s", p.init_cmd);

    session.state.connected = true;
    session.state.type_in_use = 'A';
    if (p.host_type == kHostTypeRsx) {
        session.state.host_detected = true;
        session.state.can_dele = true;
    } else {
        session.state.host_detected = false;
    }
    SetConnectedCaption(session, sock, p);
    Reports().Bell();
    return sock;
}
