#pragma once
// The transfers the user starts from the main window: the selected files
// of either side (on the worker thread), the files dropped on the window,
// and single named files. Each file is reported, handed to the session's
// send or receive and written to the transfer log.

#include <string>
#include <vector>

#include "common/remote_entry.h"
#include "session/transfer_settings.h"
#include "session/transfer_type.h"
#include "transfer/server_name.h"

struct Session;

// Help topics of the prompts for a local and for a remote file name.
inline constexpr int kLocalNameHelpTopic = 630;
inline constexpr int kRemoteNameHelpTopic = 640;

// What a transfer takes from the program's options: read on the UI thread
// when the transfer starts, where the user changes them, and kept for each
// of its files, so that the worker never reads the options while the
// window may change them.
struct TransferOptions {
    TransferType type;
    TransferSettings settings;
    bool prompt;
};
// The options as they are now; on the UI thread.
TransferOptions TransferOptionsNow();

// Sends the local file under the part of its path after the last '/'
// (asked for when PROMPT is on). position and count are reported and shown
// in the status dialog, which stays open from one file to the next of a
// count above 1 until EndFileSeries (session/transfer_progress.h).
// Returns the transfer's reply class, 2 also when the user cancelled the
// name prompt, 0 when nothing could be started.
int SendOneFile(Session& session, const TransferOptions& options, const std::string& local_path,
                unsigned position, unsigned count);
// Receives the remote file under its receive-unique local name (asked for
// when PROMPT is on); local_used, when given, gets the name it went to.
// Results as SendOneFile.
int ReceiveOneFile(Session& session, const TransferOptions& options, const std::string& remote_name,
                   NameFrom from, unsigned position, unsigned count, std::string* local_used = nullptr);

// The send and receive commands, given the files selected in the window
// (the local names; the remote file entries), which the window reads on
// its own thread: unless a transfer or listing runs, mark the worker busy
// and start the loop over them on the worker thread, with the options as
// they are at the start. With none selected the loop asks for a name.
void StartSend(Session& session, std::vector<std::string> local_names);
void StartReceive(Session& session, std::vector<RemoteEntry> remote_files);
// The loops themselves, as the worker runs them.
void SendSelectedFiles(Session& session, const TransferOptions& options,
                       const std::vector<std::string>& local_names);
void ReceiveSelectedFiles(Session& session, const TransferOptions& options,
                          const std::vector<RemoteEntry>& remote_files);

// Files dropped on the main window, sent in drop order on the UI thread.
void SendDroppedFiles(Session& session, const std::vector<std::string>& paths);
