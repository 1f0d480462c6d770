#pragma once
// One file or listing transfer: the representation type, the data
// connection in either mode, the transfer command and the completion reply.

#include <string>

#include "session/transfer_settings.h"
#include "session/transfer_type.h"

struct Session;

// The temporary file that remote listings are received into (the name the
// main window made, or the one the listing cache chose last).
std::string ListingFilePath(Session& session);

// Uploads the local file with the transfer command ("STOR name", already
// formatted). The file is opened before anything is sent, so a file that
// cannot be read replaces nothing. Returns the completion reply's class,
// or 0.
int SendFile(Session& session, int ctrl, const char* command, const char* local_path, TransferType type,
             const TransferSettings& settings = OptionTransferSettings());

// Downloads with the transfer command ("RETR name", a listing command) into
// the local file. The data go into a new file beside it that replaces it
// only when the completion reply is class 2 and the transfer was not
// broken off; otherwise an existing file is left as it was. Returns the
// completion reply's class, or 0 (also for a broken-off transfer the
// server confirmed anyway).
int ReceiveFile(Session& session, int ctrl, const char* command, const char* local_path, TransferType type,
                const TransferSettings& settings = OptionTransferSettings());

// ReceiveFile in ASCII, quietly, into the given file, or the listing file.
// Into the listing file, a listing received notes its kind: an MLSD, or a
// LIST (Session::listing_machine and the cache entry of the file).
int ReceiveListing(Session& session, int ctrl, const char* command, const std::string& file);
int ReceiveListing(Session& session, int ctrl, const char* command);

// "VERB rest" becomes "VERB 'rest'" (the blanks after the verb kept).
void QuoteArgument(std::string& command);
