/*
 * Checks how a command line is split into form, host, path, port and TLS mode, and that
 * NamesUrlFolder agrees with the parser about which lines name a folder. One table holds the
 * inputs and the expected parts, and a loop compares them.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/command_line_syntax.h"
#include "session/secure_connection.h"

namespace {

using Form = TransferRequest::Form;

struct FolderCase {
    const char* name;
    const char* line;
    Form form;
    const char* host;
    const char* path;
    int port;
    int tls;
};

// An ftp link whose path is empty or ends in "/" names a folder; every
// other form stays the transfer it was.
TEST(CommandLineSyntax, AnFtpUrlEndingInASlashNamesAFolder) {
    const FolderCase cases[] = {
        {"a folder", "ftp://host/pub/", Form::Folder, "host", "pub", 0, kTlsNone},
        {"a folder in a folder", "ftp://host/pub/linux/", Form::Folder, "host", "pub/linux", 0, kTlsNone},
        {"the login folder", "ftp://host/", Form::Folder, "host", "", 0, kTlsNone},
        {"the login folder, no slash", "ftp://host", Form::Folder, "host", "", 0, kTlsNone},
        {"a port, no slash", "ftp://host:2121", Form::Folder, "host", "", 2121, kTlsNone},
        {"a port and a folder", "ftp://host:2121/pub/", Form::Folder, "host", "pub", 2121, kTlsNone},
        {"an absolute folder", "ftp://host//srv/ftp/", Form::Folder, "host", "/srv/ftp", 0, kTlsNone},
        {"the root", "ftp://host//", Form::Folder, "host", "/", 0, kTlsNone},
        {"implicit TLS", "ftps://host/pub/", Form::Folder, "host", "pub", 0, kTlsImplicit},
        {"explicit TLS", "ftpes://host", Form::Folder, "host", "", 0, kTlsRequired},
        {"a file", "ftp://host/pub/f.txt", Form::Receive, "host", "pub/f.txt", 0, kTlsNone},
        {"a file into a local one", "ftp://host/pub/ local:/tmp/x", Form::Receive, "host", "pub/", 0,
         kTlsNone},
        {"a send", "local:/tmp/x ftp://host/pub/", Form::Send, "host", "pub/", 0, kTlsNone},
        {"no URL", "host:/pub/", Form::Receive, "host", "/pub/", 0, kTlsNone},
        {"the // form", "//host/pub/", Form::Receive, "host", "pub/", 0, kTlsNone},
        {"no host", "ftp://", Form::NoHostPath, "", "", 0, kTlsNone},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The parser takes a writable buffer, so it gets a copy; NamesUrlFolder below reads the
        // untouched line.
        std::string text = c.line;
        const TransferRequest r = ParseTransferRequest(text.data());
        EXPECT_EQ(r.form, c.form);
        EXPECT_EQ(NamesUrlFolder(c.line), c.form == Form::Folder);
        // Without a host there are no parts to compare, so this case ends with the form.
        if (c.form == Form::NoHostPath) continue;
        EXPECT_EQ(r.host_name, c.host);
        EXPECT_EQ(r.remote_path, c.path);
        EXPECT_EQ(r.port, c.port);
        EXPECT_EQ(r.tls, c.tls);
    }
}

}  // namespace
