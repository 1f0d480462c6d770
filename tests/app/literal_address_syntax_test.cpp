/*
 * Feeds command lines whose host is a bracketed IPv6 address to ParseTransferRequest and compares
 * the request it returns with a table row. A row pairs one spelling, such as host:path, a URL or a
 * send, with the form, host, path, port and TLS mode expected from it. SCOPED_TRACE names the row
 * in a failure, and EXPECT lets the later rows run after one has failed.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/command_line_syntax.h"
#include "session/secure_connection.h"

namespace {

using Form = TransferRequest::Form;

// An IPv6 address in brackets is the host, whatever colons it holds; the
// port and the path are read after it as after a name.
TEST(CommandLineSyntax, BracketedIpv6AddressIsTheHost) {
    struct Case {
        const char* name;
        const char* line;
        Form form;
        const char* host;
        // The host:path form keeps its leading slash, "/pub/f", while a URL drops it. A folder to
        // open loses its last slash too, "pub", but the target of a send keeps it, "pub/".
        const char* path;
        // 0 where the line names no port.
        int port;
        int tls;
    };
    const Case cases[] = {
        {"host:path", "[2001:db8::1]:/pub/f", Form::Receive, "2001:db8::1", "/pub/f", 0, kTlsNone},
        {"a URL file", "ftp://[::1]/path", Form::Receive, "::1", "path", 0, kTlsNone},
        {"a URL file with a port", "ftp://[::1]:2121/path", Form::Receive, "::1", "path", 2121, kTlsNone},
        {"a URL folder with a port", "ftp://[2001:db8::1]:2121/pub/", Form::Folder, "2001:db8::1", "pub", 2121,
         kTlsNone},
        {"a URL without a slash", "ftp://[::1]", Form::Folder, "::1", "", 0, kTlsNone},
        {"a URL port without a slash", "ftp://[::1]:2121", Form::Folder, "::1", "", 2121, kTlsNone},
        {"ftps", "ftps://[::1]:990/f", Form::Receive, "::1", "f", 990, kTlsImplicit},
        {"the // form", "//[::1]:2121/f", Form::Receive, "::1", "f", 2121, kTlsNone},
        {"a send", "local:/tmp/x ftp://[::1]/pub/", Form::Send, "::1", "pub/", 0, kTlsNone},
        {"into a local file", "ftp://[::1]:2121/f local:/tmp/x", Form::Receive, "::1", "f", 2121, kTlsNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.line;
        const TransferRequest r = ParseTransferRequest(text.data());
        EXPECT_EQ(r.form, c.form);
        EXPECT_EQ(r.host_name, c.host);
        EXPECT_EQ(r.remote_path, c.path);
        EXPECT_EQ(r.port, c.port);
        EXPECT_EQ(r.tls, c.tls);
    }
}

}  // namespace
