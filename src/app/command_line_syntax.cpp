#include "app/command_line_syntax.h"

#include <cstring>

#include "session/secure_connection.h"

namespace {

// Takes "-ascii" off the text; true when it was there. Only a word of its
// own counts: a file named my-ascii-table.bin keeps its name.
bool TakeAsciiOption(char* text) {
    char* at = text;
    while ((at = std::strstr(at, "-ascii")) != nullptr) {
        const bool starts_word = at == text || at[-1] == ' ';
        const bool ends_word = at[6] == '\0' || at[6] == ' ';
        if (starts_word && ends_word) break;
        ++at;
    }
    if (!at) return false;
    if (std::strlen(at) >= 8) {
        std::memmove(at, at + 7, std::strlen(at + 7) + 1);
    } else {
        while (at > text && at[-1] == ' ') --at;
        *at = '\0';
    }
    return true;
}

// The ":port" of a URL's host ("host:2121/path"): 0 when there is none.
// It is taken off the text, so that the colon left is the one before the
// path. Only digits followed by the path's "/" make a port: "host:/abs" and
// "host:2121" stay a host and a path.
int TakeUrlPort(std::string& host_part) {
    const size_t slash = host_part.find('/');
    const size_t colon = host_part.find(':');
    if (slash == std::string::npos || colon == std::string::npos || colon > slash || colon + 1 == slash)
        return 0;
    long port = 0;
    for (size_t i = colon + 1; i < slash; ++i) {
        if (host_part[i] < '0' || host_part[i] > '9') return 0;
        port = port * 10 + (host_part[i] - '0');
        if (port > 65535) return 0;
    }
    if (port == 0) return 0;
    host_part.erase(colon, slash - colon);
    return static_cast<int>(port);
}

// ftp://host/path, file://host/path and //host/path become host:path;
// ftps:// and ftpes:// as well, and set *tls to implicit TLS or explicit TLS
// required. *tls is left as it is for the other forms. A port in any of
// them goes to *port.
void TakeUrlForm(std::string& host_part, int* tls, int* port) {
    auto first_slash_to_colon = [&host_part] {
        const size_t slash = host_part.find('/');
        if (slash != std::string::npos) host_part[slash] = ':';
    };
    auto port_then_path = [&] {
        *port = TakeUrlPort(host_part);
        first_slash_to_colon();
    };
    if (host_part.starts_with("file://")) {
        host_part.erase(0, 7);
        port_then_path();
    } else if (host_part.starts_with("ftp://")) {
        host_part.erase(0, 6);
        port_then_path();
    } else if (host_part.starts_with("ftps://") || host_part.starts_with("ftpes://")) {
        *tls = host_part[3] == 's' ? kTlsImplicit : kTlsRequired;
        host_part.erase(0, host_part.find('/') + 2);
        port_then_path();
    }
    if (host_part.starts_with("//")) {
        host_part.erase(0, 2);
        *port = TakeUrlPort(host_part);
        if (*port != 0 || host_part.find(':') == std::string::npos) first_slash_to_colon();
    }
}

// A literal IPv6 address comes in brackets, at the start of the host part
// or after its "//" ("[2001:db8::1]:/path", "ftp://[::1]:2121/path"). Its
// colons would read as the ones before the port and the path, so it is
// taken out, a mark without colons left in its place, and returned without
// its brackets; "" when there is none.
constexpr char kLiteralMark[] = "\x01";

std::string TakeBracketedHost(std::string& host_part) {
    const size_t open = host_part.find('[');
    if (open == std::string::npos || (open != 0 && (open < 2 || host_part.compare(open - 2, 2, "//") != 0)))
        return {};
    const size_t close = host_part.find(']', open);
    if (close == std::string::npos || close == open + 1) return {};
    std::string literal = host_part.substr(open + 1, close - open - 1);
    host_part.replace(open, close - open + 1, kLiteralMark);
    return literal;
}

bool IsFtpUrl(const std::string& text) {
    return text.starts_with("ftp://") || text.starts_with("ftps://") || text.starts_with("ftpes://");
}

}  // namespace

bool NamesCommandLineTransfer(const char* rest) {
    return std::strlen(rest) > 3 || std::strchr(rest, ':') || std::strncmp(rest, "//", 2) == 0 ||
           std::strncmp(rest, "\\\\", 2) == 0;
}

TransferRequest ParseTransferRequest(char* text) {
    TransferRequest request;
    request.type = TakeAsciiOption(text) ? 'A' : 'I';
    for (char* c = text; *c; ++c)
        if (*c == '\\') *c = '/';

    bool sending = false;
    std::string& local_path = request.local_path;
    std::string host_part = text;
    if (char* local = std::strstr(text, "local:")) {
        if (local == text) {
            sending = true;
            const char* path = local + 6;
            const char* blank = std::strchr(path, ' ');
            local_path.assign(path, blank ? blank - path : std::strlen(path));
            const char* rest = blank ? blank : path + local_path.size();
            while (*rest == ' ') ++rest;
            host_part = rest;
        } else {
            local_path = local + 6;
            host_part.assign(text, local - text - 1);
        }
    }
    if (sending && local_path.empty()) {
        request.form = TransferRequest::Form::NoLocalName;
        return request;
    }

    // A link to a server names its top folder without a slash after the
    // host, as ftp://host or ftp://host:2121.
    const std::string literal_host = TakeBracketedHost(host_part);
    const bool ftp_url = IsFtpUrl(host_part);
    const size_t host_at = host_part.find("://") + 3;
    if (ftp_url && host_at < host_part.size() && host_part.find('/', host_at) == std::string::npos)
        host_part += '/';
    TakeUrlForm(host_part, &request.tls, &request.port);
    const size_t colon = host_part.find(':');
    if (colon == std::string::npos) {
        request.form = TransferRequest::Form::NoHostPath;
        return request;
    }
    request.form = sending ? TransferRequest::Form::Send : TransferRequest::Form::Receive;
    request.host_name = host_part.substr(0, colon);
    if (!literal_host.empty() && request.host_name == kLiteralMark) request.host_name = literal_host;
    std::string& path = request.remote_path;
    path = host_part.substr(colon + 1);
    if (ftp_url && !sending && local_path.empty() && (path.empty() || path.back() == '/')) {
        request.form = TransferRequest::Form::Folder;
        if (path.size() > 1) path.pop_back();
    }
    return request;
}

bool NamesUrlFolder(const char* rest) {
    std::string text = rest;
    return ParseTransferRequest(text.data()).form == TransferRequest::Form::Folder;
}
