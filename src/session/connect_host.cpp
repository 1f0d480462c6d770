#include "session/control_connection.h"

#include "common/message_log.h"
#include "platform/net/error_codes.h"
#include "platform/net/socket_calls.h"
#include "session/session.h"
#include "session/session_state.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>
#include <strings.h>
#include <sys/socket.h>

namespace {

// A digit first and a digit right after the first dot: a dotted address,
// converted without asking the host database.
bool LooksDotted(const char* host) {
    const char* dot = strchr(host, '.');
    return isdigit(static_cast<unsigned char>(host[0])) && dot && isdigit(static_cast<unsigned char>(dot[1]));
}

// A dotted IPv4 address as the one address to connect to.
bool DottedOnly(const char* host, int port, std::vector<net::Address>* out) {
    net::Address a{};
    a.sin_family = AF_INET;
    if (!net::ParseDottedAddress(host, &a.sin_addr)) return false;
    net::SetPort(a, static_cast<unsigned>(port));
    out->assign(1, a);
    return true;
}

// A host may be a name, a dotted IPv4 address, or an IPv6 address, bare or
// in the brackets of its URL form.
bool ResolveAddresses(const char* host, int port, std::vector<net::Address>* out) {
    if (LooksDotted(host)) return DottedOnly(host, port, out);
    std::string name = host;
    if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    return net::ResolveHostAddresses(name.c_str(), port, out) || DottedOnly(host, port, out);
}

}  // namespace

int ConnectHost(Session& session, const char* host, int port, const char* protocol) {
    LogMessage("- -");
    SessionState& s = session.state;
    s.server_addr = {};
    s.server_addr.sin_family = AF_INET;
    net::SetPort(s.server_addr, static_cast<unsigned>(port));
    std::vector<net::Address> addresses;
    if (!ResolveAddresses(host, port, &addresses)) {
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

    return ConnectToAddresses(session, host, addresses, strcmp(protocol, "udp") == 0 ? SOCK_DGRAM : SOCK_STREAM,
                              proto);
}

int ConnectToAddresses(Session& session, const char* host, const std::vector<net::Address>& addresses, int type,
                       int proto) {
    SessionState& s = session.state;
    // The last failure names the host as given, earlier ones the address
    // tried.
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        const bool last = i + 1 == addresses.size();
        s.server_addr = addresses[i];
        char text[64];
        net::AddressText(s.server_addr, text);
        int sock = net::Socket(s.server_addr.sin_family, type, proto);
        if (sock < 0) {
            LogFormat("can't create socket - %s", SocketErrorText(net::LastError()));
            if (last) return -1;
            continue;
        }

        s.data_peer_addr = s.server_addr;
        net::SetPort(s.data_peer_addr, 20);

        LogFormat("connecting to %s ...", text);
        if (net::Connect(sock, s.server_addr)) {
            LogFormat("Connected to %s port %u", text, net::PortOf(s.server_addr));
            return sock;
        }
        const int err = net::LastError();
        // Cancel and the time-out stop the whole connect, not one address.
        const bool stop = last || err == net::kErrInterrupted;
        LogFormat("can't Link-UP to %s - %s", stop ? host : text, SocketErrorText(err));
        CloseSocket(session, sock);
        net::SetLastError(err);
        if (stop) return -1;
    }
    return -1;
}

int ConnectControl(Session& session, const char* host, int port) {
    session.state.pending_text[0] = '\0';
    session.state.pending_pos = 0;
    return ConnectHost(session, host, port, "tcp");
}
