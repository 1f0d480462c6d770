/*
 * Opens, completes or drops the data connection of one transfer. PrepareDataConnection either
 * connects out to the port the server names or opens a listener and announces it, leaving the
 * socket in data_skt or listen_skt. With the mode it returns, the caller then uses
 * CompleteDataConnection, which accepts on a listener and starts encryption, or
 * DropDataConnection. Passive replies are parsed from the session's shared reply_line, so each
 * must be read before the next command or message replaces it.
 */
#include "session/data_connection.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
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

unsigned Port(const net::Address& a) { return net::PortOf(a); }

// A failed peer lookup gives false, so OpenActiveListener then builds an IPv4 listener.
bool OverIpv6(int ctrl) {
    net::Address peer{};
    return net::PeerAddress(ctrl, &peer) && peer.sin_family == AF_INET6;
}

// EPSV, answered with the port alone; false when refused or unreadable.
bool SendEpsv(Session& session, int ctrl, unsigned* port) {
    // Any class 2 reply passes here; the parser then decides whether its text holds a port.
    if (SendCommand(session, ctrl, "EPSV") != 2) return false;
    return ParseExtendedPassiveReply(session.state.reply_line, port);
}

}  // namespace

int SendPasv(Session& session, int ctrl) {
    int cls = SendCommand(session, ctrl, "PASV");
    // Only code 500 leads to XPSV. A 502, also class 5, is returned as it is, and OpenPassiveData
    // gives up on passive mode.
    if (cls == 5 && session.state.last_code == 500) cls = SendCommand(session, ctrl, "XPSV");
    return cls;
}

bool ParseExtendedPassiveReply(const char* line, unsigned* port) {
    // "(|||port|)": a delimiter, two empty fields (the protocol and the
    // address, which is the control connection's), the port, a delimiter.
    const char* open = strchr(line, '(');
    const char* p = open ? open + 1 : nullptr;
    const char d = p ? *p : '\0';
    // The tests run left to right and stop at the first mismatch, so a short line is not read past
    // its zero byte: d is nonzero by then, and p[1] equal to d means that p[2] can be read.
    if (!p || d < 33 || d > 126 || p[1] != d || p[2] != d || !isdigit(static_cast<unsigned char>(p[3]))) {
        LogFormat("unable to parse info %s", line);
        return false;
    }
    // The loop stops once value exceeds 65535, so a long run of digits cannot overflow: the
    // largest value it can reach is 655359, which is refused below.
    unsigned long value = 0;
    const char* q = p + 3;
    while (isdigit(static_cast<unsigned char>(*q)) && value <= 65535) value = value * 10 + unsigned(*q++ - '0');
    // The delimiter must follow the digits directly: "(|||50021|)" gives 50021, while "(|||50021)"
    // is refused. *port is written only after this test, so a failure leaves it as it was.
    if (*q != d || value == 0 || value > 65535) {
        LogFormat("bad address in %s", p);
        return false;
    }
    *port = static_cast<unsigned>(value);
    return true;
}

bool ParsePassiveReply(char* line, unsigned numbers[6]) {
    if (char* close = strchr(line, ')')) *close = '\0';
    // Stays null when the line has neither a parenthesis nor a digit after its code. Without
    // parentheses, "227 Passive 10,0,0,5,195,80" is read from the 1 of 10.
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
    // On too few numbers the array may already be partly filled, so callers must not use it after
    // false.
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
    net::Address peer{};
    if (!net::PeerAddress(ctrl, &peer)) {
        ReportSocketError(session, "getpeername", net::LastError());
        return -1;
    }
    char host[64];
    net::AddressText(peer, host);

    // EPSV names no address at all; PASV's is never used (see above).
    unsigned port = 0;
    // SendEpsv runs only over IPv6 or with the profile's switch on. When it fails, over IPv6 too,
    // PASV is tried next and its reply replaces the one in reply_line.
    if (!((peer.sin_family == AF_INET6 || session.profile.extended_passive) && SendEpsv(session, ctrl, &port))) {
        if (SendPasv(session, ctrl) != 2) return -1;
        unsigned n[6];
        if (!ParsePassiveReply(s.reply_line, n)) return -1;
        char announced[64];
        snprintf(announced, sizeof announced, "%u.%u.%u.%u", n[0], n[1], n[2], n[3]);
        // The high byte comes first: 195,80 gives 195 * 256 + 80 = 50000. With both at most 255,
        // the result cannot exceed 65535.
        port = n[4] * 256 + n[5];
        if (strcmp(host, announced) != 0)
            LogFormat("[%u] PASV reply names %s; the data connection goes to %s, the control peer",
                      static_cast<unsigned>(ctrl), announced, host);
    }
    LogFormat("connecting to %s:%u", host, port);

    // The reply time-out bounds this wait as it bounds every other.
    StartTimeout(session);
    int sock = ConnectHost(session, host, static_cast<int>(port), "tcp");
    StopTimeout(session);
    if (sock == -1) {
        ReportSocketError(session, "connect", net::LastError());
        return -1;
    }
    char dotted[64];
    net::AddressText(s.server_addr, dotted);
    // reply_line is reused as the buffer for this message; the passive reply in it is gone from
    // here on, its port already taken out.
    snprintf(s.reply_line, sizeof s.reply_line, "[%u] connect to %s port %u", static_cast<unsigned>(sock),
             dotted, Port(s.server_addr));
    LogMessage(s.reply_line);
    return SecureDataConnection(session, sock, ctrl);
}

int OpenActiveListener(Session& session, int ctrl) {
    SessionState& s = session.state;
    // The listener is of the control connection's family: EPRT announces
    // an IPv6 one, PORT can only announce IPv4.
    const int family = OverIpv6(ctrl) ? AF_INET6 : AF_INET;
    int sock = net::Socket(family, SOCK_STREAM, IPPROTO_TCP);
    if (sock == -1) {
        LogFormat("failed to create socket: %s", SocketErrorText(net::LastError()));
        return -1;
    }
    char dotted[64];
    LogFormat("[%u] going to listen %s port %u", static_cast<unsigned>(sock),
              net::AddressText(s.local_addr, dotted), Port(s.local_addr));

    // A zeroed address means any interface and port 0, which lets the system pick a free port.
    s.local_addr = {};
    s.local_addr.sin_family = static_cast<sa_family_t>(family);
    if (!net::Bind(sock, s.local_addr)) {
        LogFormat("failed bind: %s", SocketErrorText(net::LastError()));
        // The error is logged before the socket is closed, since closing could replace the last
        // error code.
        CloseSocket(session, sock);
        return -1;
    }
    // Reads back the port the system picked; the announcement below needs it.
    if (!net::LocalAddress(sock, &s.local_addr)) {
        LogFormat("failed getsockname: %s", SocketErrorText(net::LastError()));
        CloseSocket(session, sock);
        return -1;
    }
    // Listening has to start before the port is announced, because the server may connect as soon
    // as it has the command.
    if (!net::Listen(sock, 1)) {
        LogFormat("failed listen: %s", SocketErrorText(net::LastError()));
        CloseSocket(session, sock);
        return -1;
    }

    net::Address ctrl_local{};
    unsigned port = Port(s.local_addr);
    // Stays 0 when the IPv6 branch cannot learn its own address: nothing is sent then, and the
    // failure is logged below.
    int cls = 0;
    if (family == AF_INET6) {
        // The listener is bound to any address; the server is told the one
        // its control connection reaches.
        if (!net::LocalAddress(ctrl, &ctrl_local)) {
            ReportSocketError(session, "getsockname", net::LastError());
        } else {
            char text[64];
            // The zone of a link-local address means nothing to the server.
            std::string bare = net::AddressText(ctrl_local, text);
            // "fe80::1%eth0" becomes "fe80::1"; without a "%", find returns npos and the whole
            // text is kept. The 2 in EPRT stands for IPv6.
            bare = bare.substr(0, bare.find('%'));
            cls = SendCommand(session, ctrl, "EPRT |2|%s|%u|", bare.c_str(), port);
        }
    } else {
        // The listener is bound to any address, so the control connection's local address takes
        // the place of this one, unless the lookup fails or its first byte is 0.
        in_addr announce = s.local_addr.sin_addr;
        if (!net::LocalAddress(ctrl, &ctrl_local))
            ReportSocketError(session, "getsockname", net::LastError());
        else if ((ntohl(ctrl_local.sin_addr.s_addr) >> 24) != 0)
            announce = ctrl_local.sin_addr;
        uint32_t a = ntohl(announce.s_addr);
        cls = SendCommand(session, ctrl, "PORT %d,%d,%d,%d,%d,%d", int(a >> 24), int((a >> 16) & 255),
                          int((a >> 8) & 255), int(a & 255), int(port >> 8), int(port & 255));
    }
    if (cls != 2) LogFormat("[%u] port cmd failed.", static_cast<unsigned>(sock));

    LogFormat("[%u] listener %s port %u", static_cast<unsigned>(sock), net::AddressText(s.local_addr, dotted),
              port);
    return sock;
}

int AcceptDataConnection(Session& session, int ctrl, int listener) {
    SessionState& s = session.state;
    net::Address control_peer{};
    if (!net::PeerAddress(ctrl, &control_peer)) {
        // Kept across the report, which may change the last error; CompleteDataConnection reads it
        // after the -1.
        int err = net::LastError();
        ReportSocketError(session, "getpeername", err);
        net::SetLastError(err);
        return -1;
    }
    // Armed once for the whole loop: a refused connection does not start the time-out anew.
    StartTimeout(session);
    int sock = -1;
    for (;;) {
        net::Address peer{};
        sock = net::Accept(listener, &peer);
        if (sock == -1) break;
        // Only the hosts are compared, as the server's data connection comes from a different port
        // than its control connection.
        if (net::SameHost(peer, control_peer)) {
            s.data_peer_addr = peer;
            break;
        }
        char dotted[64];
        LogFormat("[%u] data connection from %s refused: not the server", static_cast<unsigned>(sock),
                  net::AddressText(peer, dotted));
        net::Close(sock);
    }
    // Saved for the same reason as above: StopTimeout must not hide why the accept failed.
    // SecureDataConnection is also reached with sock at -1.
    int err = net::LastError();
    StopTimeout(session);
    net::SetLastError(err);
    return SecureDataConnection(session, sock, ctrl);
}

DataMode PrepareDataConnection(Session& session, int ctrl) {
    SessionState& s = session.state;
    // A failed passive attempt leaves data_skt at -1 and falls through to a listener within the
    // same call, so the caller must go by the returned mode, not by the profile.
    if (session.profile.passive && (s.data_skt = OpenPassiveData(session, ctrl)) != -1)
        return DataMode::Passive;
    s.listen_skt = OpenActiveListener(session, ctrl);
    return s.listen_skt == -1 ? DataMode::None : DataMode::Active;
}

bool CompleteDataConnection(Session& session, int ctrl, DataMode mode) {
    SessionState& s = session.state;
    if (mode == DataMode::Active) {
        // The accept error is reported before the listener is closed, while net::LastError() still
        // belongs to it.
        if ((s.data_skt = AcceptDataConnection(session, ctrl, s.listen_skt)) == -1) {
            ReportSocketError(session, "accept", net::LastError());
            s.listen_skt = CloseSocket(session, s.listen_skt);
            return false;
        }
        // One connection is all a transfer needs, so the listener goes as soon as it has been
        // accepted.
        s.listen_skt = CloseSocket(session, s.listen_skt);
        char dotted[64];
        const net::Address& peer = s.data_peer_addr;
        LogFormat("[%u] accept from %s port %u", static_cast<unsigned>(s.data_skt.load()),
                  net::AddressText(peer, dotted), Port(peer));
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

// The mode tells which single socket is open; with None there is nothing to close. Storing
// CloseSocket's result leaves -1, or the socket itself when closing failed.
void DropDataConnection(Session& session, DataMode mode) {
    SessionState& s = session.state;
    if (mode == DataMode::Passive)
        s.data_skt = CloseSocket(session, s.data_skt);
    else if (mode == DataMode::Active)
        s.listen_skt = CloseSocket(session, s.listen_skt);
}
