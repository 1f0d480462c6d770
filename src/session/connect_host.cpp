#include "session/control_connection.h"

#include "common/message_log.h"
#include "platform/net/error_codes.h"
#include "platform/net/socket_calls.h"
#include "session/session.h"
#include "session/session_state.h"

#include <cctype>
#include <cstring>
#include <strings.h>
#include <sys/socket.h>

namespace {

// A digit first and a digit right after the first dot: a dotted address,
// converted without asking the host database.
bool LooksDotted(const char* host) {
    const char* dot = strchr(host, '.');
    return isdigit(static_cast<unsigned char>(host[0])) && dot && isdigit(static_cast<unsigned char>(dot[1]));
}

bool ResolveAddress(const char* host, in_addr* out) {
    if (LooksDotted(host)) return net::ParseDottedAddress(host, out);
    return net::ResolveHost(host, out) || net::ParseDottedAddress(host, out);
}

}  // namespace

int ConnectHost(Session& session, const char* host, int port, const char* protocol) {
    LogMessage("- -");
    SessionState& s = session.state;
    s.server_addr = {};
    s.server_addr.sin_family = AF_INET;
    s.server_addr.sin_port = htons(static_cast<uint16_t>(port));
    if (!ResolveAddress(host, &s.server_addr.sin_addr)) {
        LogFormat("can't get \"%s\" host entry", host);
        return -1;
    }

    int proto = net::ProtocolNumber(protocol);
    if (proto < 0) {
        if (strcasecmp(protocol, "TCP") != 0) {
            LogFormat("can't get \"%s\" protocol entry", protocol);
            return -1;
        }
        proto = 6;
    }

    int sock = net::Socket(strcmp(protocol, "udp") == 0 ? SOCK_DGRAM : SOCK_STREAM, proto);
    if (sock < 0) {
        LogFormat("can't create socket - %s", SocketErrorText(net::LastError()));
        return -1;
    }

    s.data_peer_addr = s.server_addr;
    s.data_peer_addr.sin_port = htons(20);

    char dotted[16];
    net::DottedAddress(s.server_addr.sin_addr, dotted);
    LogFormat("connecting to %s ...", dotted);
    if (!net::Connect(sock, s.server_addr)) {
        LogFormat("can't Link-UP to %s - %s", host, SocketErrorText(net::LastError()));
        CloseSocket(session, sock);
        return -1;
    }
    LogFormat("Connected to %s port %u", dotted, static_cast<unsigned>(port));
    return sock;
}

int ConnectControl(Session& session, const char* host, int port) {
    session.state.pending_text[0] = '\0';
    session.state.pending_pos = 0;
    return ConnectHost(session, host, port, "tcp");
}
