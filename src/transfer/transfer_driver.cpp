/*
 * Runs uploads and downloads file by file, from selections, drops or a typed name. StartSend and
 * StartReceive take a snapshot of the options, mark the worker busy and pass a loop to the worker
 * thread; dropped files are sent in the caller's thread instead. The loops call SendOneFile or
 * ReceiveOneFile, whose result 2 means go on and anything else ends the series. The worker loops
 * must clear the busy flag on each way out, and list updates are held back once a stop was issued.
 */
#include "transfer/transfer_driver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <thread>
#include <utility>

#include "common/message_log.h"
#include "common/program_options.h"
#include "common/worker_busy.h"
#include "listing/listed_size.h"
#include "listing/remote_directory.h"
#include "platform/net/blocking_wait.h"
#include "session/control_connection.h"
#include "session/engine_reports.h"
#include "session/remote_commands.h"
#include "session/session.h"
#include "session/session_state.h"
#include "session/transfer_drivers.h"
#include "session/transfer_progress.h"
#include "transfer/kept_time.h"
#include "transfer/recvuniq.h"
#include "transfer/transfer_log.h"
#include "transfer/transfer_worker.h"

namespace {

std::string AfterLastSlash(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Asks for a file name, name holding the proposal; false when cancelled.
bool AskName(int help_topic, const std::string& text, std::string& name) {
    // The prompt edits this fixed buffer, so a proposal longer than 143 characters is offered cut.
    char answer[kNameSize];
    std::snprintf(answer, sizeof answer, "%s", name.c_str());
    // On the worker this opens the dialog on the UI thread. Once a stop was issued it gives 0
    // without opening one, which counts as cancelled.
    if (!WorkerPrompt(PromptKind::Plain, help_topic, answer, sizeof answer, text.c_str())) return false;
    name = answer;
    return true;
}

// The file one call moves, as the status dialog shows it, for that call.
class FileShownInStatus {
public:
    FileShownInStatus(Session& session, const StatusFile& file) : session_(session) {
        SetStatusFile(session_, file);
    }
    // The destructor clears the shown file on whichever way the call ends.
    ~FileShownInStatus() { SetStatusFile(session_, {}); }
    FileShownInStatus(const FileShownInStatus&) = delete;
    FileShownInStatus& operator=(const FileShownInStatus&) = delete;

private:
    Session& session_;
};

// Whether the loop over the selected files ends before the next file.
bool LoopEnds() { return TransferWorkerStopping() || TransferCancelPressed(); }

// Lets the user interface's requests through between two files.
void YieldBetweenFiles() { std::this_thread::yield(); }

void RefreshRemoteList() { Reports().RefreshRemoteList(); }

void RefreshRemoteAfterSend() {
    // Marked as the final request, so that a stop arriving meanwhile just cancels the blocking
    // call and returns, instead of waiting for the worker to end.
    if (g_options.doupdate && !TransferWorkerStopping()) RunFinalWindowRequest(RefreshRemoteList);
}

// Whether the host confirmed the last store command: after a Cancel it
// keeps what arrived, so a failed upload may still have left a file there.
bool HostStoredTheFile(Session& session) {
    const int code = session.state.last_code;
    return code == 226 || code == 250;
}

// Whether a dropped path is a file that can be read. A folder cannot be
// sent; the files dropped with it still are. A FIFO must not hold the
// check up waiting for a writer.
bool Sendable(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    ::close(fd);
    // Set after the close, which could change errno; the caller logs it as the reason for skipping
    // the path.
    if (folder) errno = EISDIR;
    return !folder;
}

// The flag goes up before the thread starts, because the body clears it when done: set afterwards,
// it could overwrite that clearing and stay on. When no worker starts, no body will clear it, so
// it is cleared here.
void Start(Session& session, std::function<void(Session&)> body) {
    if (WorkerBusy() || TransferWorkerRunning()) return;
    SetWorkerBusy(true);
    if (!StartTransferWorker(session, std::move(body))) SetWorkerBusy(false);
    Reports().UpdateButtons();
}

}  // namespace

int SendOneFile(Session& session, const TransferOptions& options, const std::string& local_path,
                unsigned position, unsigned count) {
    std::string remote = AfterLastSlash(local_path);
    if (options.prompt &&
        !AskName(kRemoteNameHelpTopic, "Enter remote file name for " + local_path + ":", remote)) {
        LogMessage("cancelled");
        // With 2 a cancelled name skips this file, and the loop goes on to the next.
        return 2;
    }
    const std::string command = "STOR " + remote;
    LogFormat("sending %s as %s (%u of %u)", local_path.c_str(), remote.c_str(), position, count);
    // Cleared so that a 226 left from the file before is not taken by HostStoredTheFile as the
    // answer to this one.
    session.state.last_code = 0;
    const FileShownInStatus shown(session, {position, count});
    const int result = SendFile(session, session.state.ctrl_skt, command.c_str(), local_path.c_str(),
                                options.type, options.settings);
    // A refused command leaves the result at 0; the last reply tells.
    KeepRefusalInView(session, session.state.last_code / 100);
    if (result != 0 || HostStoredTheFile(session))
        LogTransfer(TransferDirection::Send, session.state.type_in_use, local_path.c_str(),
                    session.profile.host, session.remote_dir, remote.c_str());
    // Under STOU the server chose the name, which MFMT would need.
    if (result == 2 && !options.settings.stou) KeepSentTime(session, local_path, remote);
    return result;
}

int ReceiveOneFile(Session& session, const TransferOptions& options, const std::string& remote_name,
                   NameFrom from, unsigned position, unsigned count, std::string* local_used) {
    // recvuniq may squeeze the remote name in place, and the command then
    // asks for the squeezed name.
    std::vector<char> remote(remote_name.begin(), remote_name.end());
    // The copy needs its own ending zero, since recvuniq works on it as a C string.
    remote.push_back('\0');
    char reduced[kNameSize];
    recvuniq(reduced, sizeof reduced, remote.data(), from, session.profile.host_type);
    std::string local = reduced;
    if (options.prompt &&
        !AskName(kLocalNameHelpTopic, std::string("Enter local file name for ") + remote.data() + ":",
                 local)) {
        LogMessage("cancelled");
        // local_used stays untouched here, so a result of 2 with an empty local name tells the
        // caller that no file arrived.
        return 2;
    }
    session.state.expected_size = 0;
    LogFormat("receiving %s as %s (%u of %u)", remote.data(), local.c_str(), position, count);
    const std::string command = std::string("RETR ") + remote.data();
    const FileShownInStatus shown(session, {position, count, ListedFileSize(session, remote.data())});
    const int result = ReceiveFile(session, session.state.ctrl_skt, command.c_str(), local.c_str(),
                                   options.type, options.settings);
    // Dividing by 100 leaves the reply's first digit: 550 gives 5.
    KeepRefusalInView(session, session.state.last_code / 100);
    if (result != 0)
        LogTransfer(TransferDirection::Receive, session.state.type_in_use, local.c_str(),
                    session.profile.host, session.remote_dir, remote.data());
    // The type in use is read after the transfer. For 'A' the sizes are not compared, as the
    // listed and the received size differ anyway.
    if (result == 2) KeepReceivedTime(session, remote.data(), local, session.state.type_in_use != 'A');
    if (local_used) *local_used = local;
    return result;
}

TransferOptions TransferOptionsNow() { return {g_options.mode, OptionTransferSettings(), g_options.prompt}; }

void StartSend(Session& session, std::vector<std::string> local_names) {
    // Options and names are held by value in the closure, because the worker still uses them after
    // this function has returned.
    Start(session, [options = TransferOptionsNow(), names = std::move(local_names)](Session& s) {
        SendSelectedFiles(s, options, names);
    });
}

void StartReceive(Session& session, std::vector<RemoteEntry> remote_files) {
    Start(session, [options = TransferOptionsNow(), files = std::move(remote_files)](Session& s) {
        ReceiveSelectedFiles(s, options, files);
    });
}

void SendSelectedFiles(Session& session, const TransferOptions& options, const std::vector<std::string>& names) {
    net::SetBlockingHook(BlockingHook);
    if (names.empty()) {
        std::string path;
        if (!AskName(kLocalNameHelpTopic, "Enter local file name:", path)) {
            // Start refuses a new transfer while this flag is set, so leaving early must clear it
            // too.
            SetWorkerBusy(false);
            return;
        }
        const bool sent =
            SendOneFile(session, options, path, 1, 1) == 2 || HostStoredTheFile(session) || TransferCancelPressed();
        SetWorkerBusy(false);
        if (sent) RefreshRemoteAfterSend();
        return;
    }
    bool any_sent = false;
    const unsigned count = static_cast<unsigned>(names.size());
    for (unsigned i = 0; i < count && !LoopEnds(); ++i) {
        const bool done = SendOneFile(session, options, names[i], i + 1, count) == 2;
        // A Cancel may leave part of the file on the host, which the list
        // should show.
        any_sent = any_sent || done || HostStoredTheFile(session) || TransferCancelPressed();
        // If the second of three files is refused, the third is not tried, but any_sent keeps the
        // first one's success and the list is still refreshed.
        if (!done) break;
        YieldBetweenFiles();
    }
    EndFileSeries(session);
    // The refresh is a listing, which needs the flag clear to run.
    SetWorkerBusy(false);
    if (any_sent) RefreshRemoteAfterSend();
}

void ReceiveSelectedFiles(Session& session, const TransferOptions& options,
                          const std::vector<RemoteEntry>& files) {
    net::SetBlockingHook(BlockingHook);
    if (files.empty()) {
        std::string remote;
        std::string local;
        // The order of the tests matters: local is filled in by the receive, and its being empty
        // tells a cancelled prompt from a received file.
        if (AskName(kRemoteNameHelpTopic, "Enter remote file name:", remote) &&
            ReceiveOneFile(session, options, remote, NameFrom::User, 1, 1, &local) == 2 && !local.empty() &&
            !TransferWorkerStopping())
            Reports().AddLocalFile(local);
        SetWorkerBusy(false);
        return;
    }
    const unsigned count = static_cast<unsigned>(files.size());
    for (unsigned i = 0; i < count && !LoopEnds(); ++i) {
        std::string local;
        const std::string name(files[i].CommandName());
        // A stop sets aborted, so the loop can end here even after a result of 2, and that file is
        // then not added to the list.
        if (ReceiveOneFile(session, options, name, NameFrom::Server, i + 1, count, &local) != 2 ||
            session.state.aborted)
            break;
        if (!local.empty()) Reports().AddLocalFile(local);
        YieldBetweenFiles();
    }
    EndFileSeries(session);
    if (!TransferWorkerStopping()) Reports().RefreshLocalLists();
    // Unlike after a send, no remote listing follows, so the flag can stay set until the local
    // lists are refreshed.
    SetWorkerBusy(false);
}

void SendDroppedFiles(Session& session, const std::vector<std::string>& paths) {
    if (!session.state.connected) {
        LogMessage("NOT CONNECTED!! File(s) ignored.");
        return;
    }
    if (session.state.busy != 0) {
        LogMessage("Busy!! File(s) ignored.");
        return;
    }
    const TransferOptions options = TransferOptionsNow();
    const unsigned count = static_cast<unsigned>(paths.size());
    for (unsigned i = 0; i < count; ++i) {
        // A skipped path keeps its place in the count: with a folder first and a file second, the
        // file is reported as 2 of 2.
        if (!Sendable(paths[i])) {
            LogFormat("failed to open file %s (%u), skipped", paths[i].c_str(), static_cast<unsigned>(errno));
            continue;
        }
        if (SendOneFile(session, options, paths[i], i + 1, count) != 2) break;
    }
    EndFileSeries(session);
    // Asked for directly, as this loop does not run on the worker and needs no protection from its
    // stop.
    if (g_options.doupdate) Reports().RefreshRemoteList();
}
