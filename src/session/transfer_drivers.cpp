#include "session/transfer_drivers.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/host_type_codes.h"
#include "common/message_log.h"
#include "platform/gui/codes.h"
#include "platform/net/error_codes.h"
#include "platform/net/socket_calls.h"
#include "session/abort_transfer.h"
#include "session/announced_size.h"
#include "session/control_connection.h"
#include "session/data_connection.h"
#include "session/download_target.h"
#include "session/engine_questions.h"
#include "session/engine_reports.h"
#include "session/failure_reason.h"
#include "session/remote_file_facts.h"
#include "session/secure_connection.h"
#include "session/session.h"
#include "session/session_state.h"
#include "session/session_temp_files.h"
#include "session/transfer_loops.h"

namespace {

// Steps every transfer starts with; false when it must not go on. A command
// that could not be sent is found before the data connection is set up.
bool CommonStart(Session& session, int ctrl, const char* command, bool sending) {
    SessionState& s = session.state;
    s.last_code = 0;
    if (ctrl == -1) {
        LogMessage("no ctrl_skt, ignored");
        return false;
    }
    if (s.busy != 0) {
        LogMessage("command in process, ignored");
        return false;
    }
    if (!OneCommandLine(session, command)) return false;
    s.sending = sending;
    s.abort_sent = false;
    return true;
}

TransferType ChooseType(TransferType type, const char* name, const TransferSettings& settings) {
    if (!settings.amode) return type;
    type = AutomaticTransferType(name);
    Reports().RefreshTransferMode(type);
    return type;
}

void SendType(Session& session, int ctrl, TransferType type) {
    SessionState& s = session.state;
    if (type == s.type_in_use) return;
    if (type == 'L')
        SendCommand(session, ctrl, "TYPE L 8");
    else
        SendCommand(session, ctrl, "TYPE %c", type);
    s.type_in_use = type;
}

// The fallback of a STOU the server does not know: the STOR it came from.
int SendStoreCommand(Session& session, int ctrl, std::string& command, const TransferSettings& settings) {
    int cls = SendNameCommand(session, ctrl, "%s", command.c_str());
    if (cls == 5 && session.state.last_code == 500 && command.size() > 3 && command[3] == 'U' &&
        settings.stou) {
        command[3] = 'R';
        cls = SendNameCommand(session, ctrl, "%s", command.c_str());
    }
    return cls;
}

// A host that wants quoted data set names answers 550 to the bare one.
int SendRetrieveCommand(Session& session, int ctrl, std::string& command) {
    int cls = SendNameCommand(session, ctrl, "%s", command.c_str());
    if (session.state.last_code == 550 && session.profile.host_type == kHostTypeMvsKnet) {
        QuoteArgument(command);
        cls = SendNameCommand(session, ctrl, "%s", command.c_str());
    }
    return cls;
}

// A file the listing shows no size for is asked for its size before the
// RETR, so that the status dialog has its bar and time left even where the
// preliminary reply will announce none. Only for the dialog, which alone
// shows a size, and only in binary: in ASCII the server must count the
// file's bytes in their wire form to answer, and many answer the stored
// size or refuse instead. Nothing but the display rests on the answer.
void AskSizeForProgress(Session& session, int ctrl, const std::string& command, bool binary,
                        const TransferSettings& settings) {
    if (!settings.hash || !binary || command.compare(0, 5, "RETR ") != 0 ||
        session.progress.file.listed_size > 0)
        return;
    session.progress.file.listed_size = AskRemoteSize(session, ctrl, command.c_str() + 5);
}

// The server sees a data connection that ends early like a finished file and
// may confirm it; an upload that stopped on a read or send failure failed.
int UploadResult(int sent, int cls) { return sent < 0 && cls == 2 ? 0 : cls; }

// The received data take the destination's place only after a confirmed,
// unbroken transfer.
int FinishDownload(Session& session, int cls, bool complete, const DownloadTarget& target) {
    if (cls == 2 && complete && CommitDownload(session, target)) return cls;
    if (!(cls == 2 && complete)) DiscardDownload(target);
    // The server may confirm a transfer we broke off (a failed write, a
    // cancel) when it had sent everything already; the data are gone, so
    // that is no success.
    return cls == 2 ? 0 : cls;
}

}  // namespace

void QuoteArgument(std::string& command) {
    std::size_t verb_end = command.find(' ');
    if (verb_end == std::string::npos) return;
    std::size_t rest = command.find_first_not_of(' ', verb_end);
    if (rest == std::string::npos) return;
    command = command.substr(0, rest) + "'" + command.substr(rest) + "'";
}

int SendFile(Session& session, int ctrl, const char* command_text, const char* local_path, TransferType type,
             const TransferSettings& settings) {
    SessionState& s = session.state;
    if (!CommonStart(session, ctrl, command_text, true)) return 0;
    type = ChooseType(type, local_path, settings);

    int file = open(local_path, O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (file >= 0 && fstat(file, &st) == 0 && S_ISDIR(st.st_mode)) {
        close(file);
        file = -1;
        errno = EISDIR;
    }
    if (file < 0) {
        char text[300];
        std::snprintf(text, sizeof text, "failed to open file %s (%u)", local_path,
                      static_cast<unsigned>(errno));
        LogFailureReason(session, "%s", text);
        RingTransferBell(settings);
        if (settings.box_unreadable_file)
            Questions().MessageBox(text, "Tarnwick", gui::kMbOk | gui::kMbIconStop);
        s.sending = false;
        return 0;
    }

    SendType(session, ctrl, type);
    std::string command = command_text;
    if (settings.stou && command.size() > 3 && command[3] == 'R') command[3] = 'U';
    bool binary = type != 'A';
    int result = 0;

    DataMode mode = PrepareDataConnection(session, ctrl);
    if (mode == DataMode::None) {
        RingTransferBell(settings);
    } else if (SendStoreCommand(session, ctrl, command, settings) != 1) {
        DropDataConnection(session, mode);
        RingTransferBell(settings);
    } else if (CompleteDataConnection(session, ctrl, mode)) {
        int sent = SendLoop(session, s.data_skt, file, local_path, binary, settings);
        s.data_skt = CloseSocket(session, s.data_skt);
        result = UploadResult(sent, ReadCompletion(session, ctrl));
    }
    close(file);
    return result;
}

int ReceiveFile(Session& session, int ctrl, const char* command_text, const char* local_path,
                TransferType type, const TransferSettings& settings) {
    SessionState& s = session.state;
    if (!CommonStart(session, ctrl, command_text, false)) return 0;
    type = ChooseType(type, command_text, settings);

    DownloadTarget target;
    if (!PrepareDownload(session, local_path, target)) return 0;
    const std::string& temp = target.temp;

    SendType(session, ctrl, type);
    s.expected_size = 0;
    std::string command = command_text;
    bool binary = type != 'A';
    AskSizeForProgress(session, ctrl, command, binary, settings);

    DataMode mode = PrepareDataConnection(session, ctrl);
    if (mode == DataMode::None) {
        RingTransferBell(settings);
        return FinishDownload(session, 0, false, target);
    }
    if (SendRetrieveCommand(session, ctrl, command) != 1) {
        DropDataConnection(session, mode);
        RingTransferBell(settings);
        return FinishDownload(session, 0, false, target);
    }
    SetStatusFromReply(session, s.reply_line);
    if (!CompleteDataConnection(session, ctrl, mode)) return FinishDownload(session, 0, false, target);
    bool complete = ReceiveLoop(session, s.data_skt, temp.c_str(), binary, settings) == 1 && !s.aborted;
    const bool unconfirmed_end = DataEndedWithoutClosingAlert(s.data_skt);
    LogFormat("[%u] closing socket", static_cast<unsigned>(s.data_skt.load()));
    s.data_skt = CloseSocket(session, s.data_skt);
    LogFormat("[%u] looking for completion line", static_cast<unsigned>(ctrl));
    int cls = ReadCompletion(session, ctrl);
    if (complete && unconfirmed_end)
        complete = ConfirmDataEnd(session, ctrl, cls, command, binary, temp.c_str());
    return FinishDownload(session, cls, complete, target);
}

int ReceiveListing(Session& session, int ctrl, const char* command, const std::string& file) {
    return ReceiveFile(session, ctrl, command, file.c_str(), 'A', kQuietTransfer);
}

int ReceiveListing(Session& session, int ctrl, const char* command) {
    const int cls = ReceiveListing(session, ctrl, command, ListingFilePath(session));
    // A failed listing leaves the file as it was, and so what it holds.
    if (cls != 2) return cls;
    session.listing_machine = std::strncmp(command, "MLSD", 4) == 0;
    for (CachedListing& cached : session.cache)
        if (cached.file == session.listing_file) cached.machine = session.listing_machine;
    return cls;
}

std::string ListingFilePath(Session& session) { return session.listing_file; }
