#include "session/data_connection.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>

#include "common/message_log.h"
#include "platform/net/error_codes.h"
#include "platform/net/socket_calls.h"
#include "session/control_connection.h"
#include "session/secure_connection.h"
#include "session/session.h"
#include "session/session_state.h"

namespace {

unsigned Port(const sockaddr_in& a) { return ntohs(a.sin_port); }

}  // namespace

int SendPasv(Session& session, int ctrl) {
    int cls = SendCommand(session, ctrl, "PASV");
    if (cls == 5 && session.state.last_code == 500) cls = SendCommand(session, ctrl, "XPSV");
    return cls;
}

bool ParsePassiveReply(char* line, unsigned numbers[6]) {
    if (char* close = strchr(line, ')')) *close = '\0';
    const char* start = nullptr;
    if (const char* open = strchr(line, '(')) {
        start = open + 1;
    } else if (strlen(line) > 4) {
        // The reply code itself is skipped: the address is the first digit
        // from the fifth character on.
        for (const char* p = line + 4; *p; ++p) {
            if (isdigit(static_cast<unsigned char>(*p))) {
                start = p;
                break;
            }
        }
    }
    if (!start) {
        LogFormat("unable to parse info %s", line);
        return false;
    }
    if (sscanf(start, "%u,%u,%u,%u,%u,%u", &numbers[0], &numbers[1], &numbers[2], &numbers[3], &numbers[4],
               &numbers[5]) < 6) {
        LogFormat("bad address in %s", start);
        return false;
    }
    // A number over 255 is no address byte or port byte; wrapped, it would
    // name some other port.
    for (int i = 0; i < 6; ++i) {
        if (numbers[i] > 255) {
            LogFormat("bad address in %s", start);
            return false;
        }
    }
    return true;
}

int OpenPassiveData(Session& session, int ctrl) {
    SessionState& s = session.state;
    if (SendPasv(session, ctrl) != 2) return -1;
    unsigned n[6];
    if (!ParsePassiveReply(s.reply_line, n)) return -1;
    char announced[64];
    snprintf(announced, sizeof announced, "%u.%u.%u.%u", n[0], n[1], n[2], n[3]);
    unsigned port = n[4] * 256 + n[5];

    sockaddr_in peer{};
    if (!net::PeerAddress(ctrl, &peer)) {
        ReportSocketError(session, "getpeername", net::LastError());
        return -1;
    }
    char host[16];
    net::DottedAddress(peer.sin_addr, host);
    if (strcmp(host, announced) != 0)
        LogFormat("[%u] PASV reply names %s; the data connection goes to %s, the control peer",
                  static_cast<unsigned>(ctrl), announced, host);
    LogFormat("connecting to %s:%u", host, port);

    // The reply time-out bounds this wait as it bounds every other.
    StartTimeout(session);
    int sock = ConnectHost(session, host, static_cast<int>(port), "tcp");
    StopTimeout(session);
    if (sock == -1) {
        ReportSocketError(session, "connect", net::LastError());
        return -1;
    }
    char dotted[16];
    net::DottedAddress(s.server_addr.sin_addr, dotted);
    snprintf(s.reply_line, sizeof s.reply_line, "[%u] connect to %s port %u", static_cast<unsigned>(sock),
             dotted, Port(s.server_addr));
    LogMessage(s.reply_line);
    return SecureDataConnection(session, sock, ctrl);
}

int OpenActiveListener(Session& session, int ctrl) {
    SessionState& s = session.state;
    int sock = net::Socket(SOCK_STREAM, IPPROTO_TCP);
    if (sock == -1) {
        LogFormat("failed to create socket: %s", SocketErrorText(net::LastError()));
        return -1;
    }
    char dotted[16];
    LogFormat("[%u] going to listen %s port %u", static_cast<unsigned>(sock),
              net::DottedAddress(s.local_addr.sin_addr, dotted), Port(s.local_addr));

    s.local_addr = {};
    s.local_addr.sin_family = AF_INET;
    if (!net::Bind(sock, s.local_addr)) {
        LogFormat("failed bind: %s", SocketErrorText(net::LastError()));
        CloseSocket(session, sock);
        return -1;
    }
    if (!net::LocalAddress(sock, &s.local_addr)) {
        LogFormat("failed getsockname: %s", SocketErrorText(net::LastError()));
        CloseSocket(session, sock);
        return -1;
    }
    if (!net::Listen(sock, 1)) {
        LogFormat("failed listen: %s", SocketErrorText(net::LastError()));
        CloseSocket(session, sock);
        return -1;
    }

    sockaddr_in ctrl_local{};
    in_addr announce = s.local_addr.sin_addr;
    if (!net::LocalAddress(ctrl, &ctrl_local))
        ReportSocketError(session, "getsockname", net::LastError());
    else if ((ntohl(ctrl_local.sin_addr.s_addr) >> 24) != 0)
        announce = ctrl_local.sin_addr;

    uint32_t a = ntohl(announce.s_addr);
    unsigned port = Port(s.local_addr);
    if (SendCommand(session, ctrl, "PORT %d,%d,%d,%d,%d,%d", int(a >> 24), int((a >> 16) & 255),
                    int((a >> 8) & 255), int(a & 255), int(port >> 8), int(port & 255)) != 2)
        LogFormat("[%u] port cmd failed.", static_cast<unsigned>(sock));

    LogFormat("[%u] listener %s port %u", static_cast<unsigned>(sock),
              net::DottedAddress(s.local_addr.sin_addr, dotted), port);
    return sock;
}

int AcceptDataConnection(Session& session, int ctrl, int listener) {
    SessionState& s = session.state;
    sockaddr_in control_peer{};
    if (!net::PeerAddress(ctrl, &control_peer)) {
        int err = net::LastError();
        ReportSocketError(session, "getpeername", err);
        net::SetLastError(err);
        return -1;
    }
    StartTimeout(session);
    int sock = -1;
    for (;;) {
        sockaddr_in peer{};
        sock = net::Accept(listener, &peer);
        if (sock == -1) break;
        if (peer.sin_addr.s_addr == control_peer.sin_addr.s_addr) {
            s.data_peer_addr = peer;
            break;
        }
        char dotted[16];
        LogFormat("[%u] data connection from %s refused: not the server", static_cast<unsigned>(sock),
                  net::DottedAddress(peer.sin_addr, dotted));
        net::Close(sock);
    }
    int err = net::LastError();
    StopTimeout(session);
    net::SetLastError(err);
    return SecureDataConnection(session, sock, ctrl);
}

DataMode PrepareDataConnection(Session& session, int ctrl) {
    SessionState& s = session.state;
    if (session.profile.passive && (s.data_skt = OpenPassiveData(session, ctrl)) != -1)
        return DataMode::Passive;
    s.listen_skt = OpenActiveListener(session, ctrl);
    return s.listen_skt == -1 ? DataMode::None : DataMode::Active;
}

bool CompleteDataConnection(Session& session, int ctrl, DataMode mode) {
    SessionState& s = session.state;
    if (mode == DataMode::Active) {
        if ((s.data_skt = AcceptDataConnection(session, ctrl, s.listen_skt)) == -1) {
            ReportSocketError(session, "accept", net::LastError());
            s.listen_skt = CloseSocket(session, s.listen_skt);
            return false;
        }
        s.listen_skt = CloseSocket(session, s.listen_skt);
        char dotted[16];
        const sockaddr_in& peer = s.data_peer_addr;
        LogFormat("[%u] accept from %s port %u", static_cast<unsigned>(s.data_skt.load()),
                  net::DottedAddress(peer.sin_addr, dotted), Port(peer));
    }
    // An encrypted data connection handshakes once the server has taken
    // the command, as servers expect; an upload of an empty file too.
    if (!StartDataEncryption(session, s.data_skt)) {
        s.data_skt = CloseSocket(session, s.data_skt);
        // The server answers for the data connection it lost; left unread,
        // that answer would be taken for the reply to the next command.
        ReadReply(session, ctrl);
        return false;
    }
    return true;
}

void DropDataConnection(Session& session, DataMode mode) {
    SessionState& s = session.state;
    if (mode == DataMode::Passive)
        s.data_skt = CloseSocket(session, s.data_skt);
    else if (mode == DataMode::Active)
        s.listen_skt = CloseSocket(session, s.listen_skt);
}
