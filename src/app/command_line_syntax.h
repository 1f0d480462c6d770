#pragma once
// The syntax of a command-line transfer, apart from running it:
//   host:full_path [local:full_path] [-ascii]
//   local:full_path host:full_path [-ascii]
// or an ftp://, file:// or // form of host:path; ftps:// (implicit TLS) and
// ftpes:// (explicit TLS required) also choose the TLS mode. An ftp://,
// ftps:// or ftpes:// URL whose path is empty or ends in "/" names a folder
// rather than a file: the window opens logged in there.

#include <string>

#include "session/transfer_type.h"

struct TransferRequest {
    enum class Form { Receive, Send, Folder, NoLocalName, NoHostPath } form = Form::Receive;
    TransferType type = 'I';
    std::string local_path;  // "" when the receive form names none
    std::string host_name;
    std::string remote_path;  // a Folder's without its closing "/" ("/" stays)
    int tls = 0;              // a TlsMode; kTlsNone unless a URL form chose one
    int port = 0;             // the port a URL names; 0 when it names none
};

// Whether what is left of the command line after the start-up options asks
// for a transfer: anything longer than three characters, and any shorter text
// in one of the transfer forms ("h:x" is a whole host:path).
bool NamesCommandLineTransfer(const char* rest);

// Whether the command line is a URL naming a folder.
bool NamesUrlFolder(const char* rest);

// Reads the request from text, which loses its "-ascii" and has its
// backslashes turned into slashes on the way.
TransferRequest ParseTransferRequest(char* text);
