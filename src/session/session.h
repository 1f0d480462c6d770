#pragma once
// One control connection and all that belongs to it: its SessionState, the
// live profile it logged in with, and the state its operations keep between
// calls. Every engine operation acts on the Session it is given, so several
// sessions can run at once, each on its own thread.

#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/remote_listing.h"
#include "common/session_profile.h"
#include "common/vos_section.h"
#include "platform/net/socket_to_file.h"
#include "session/engine_reports.h"
#include "session/ftp_time.h"
#include "session/server_features.h"
#include "session/session_state.h"

inline constexpr size_t kRemoteDirectoryChars = 250;

// The reply time-out, armed by whichever thread reads a reply.
struct ReplyTimeoutState {
    std::atomic<bool> armed{false};
    std::atomic<int64_t> next_tick{0};  // steady-clock ticks since its epoch
    std::atomic<bool> fired{false};
};

// Where the bytes of a transfer pass through memory (made on first use),
// and the pipe a download is spliced through. Only one transfer runs on a
// session at a time; two sessions' transfers never share them.
struct TransferBuffers {
    std::unique_ptr<char[]> stage;
    std::unique_ptr<char[]> encoded;
    net::SocketToFile kernel_copy;
};

enum class StatusTarget { None, Dialog, LocalField, RemoteField };

// What the status display of the running transfer shows.
struct ProgressState {
    std::atomic<StatusTarget> target{StatusTarget::None};
    // Far enough back that a transfer's first update is always shown.
    std::atomic<int64_t> last_update{INT64_MIN / 2};
    // Only the thread that runs the transfers (one at a time) uses these.
    StatusFile file;
    bool dialog_kept = false;
    bool upload = false;
};

// Why an operation failed on this side; see session/failure_reason.h.
struct FailureReasonState {
    std::mutex lock;
    std::string text;
};

// One directory's last listing, kept in a temporary file.
struct CachedListing {
    std::string directory;
    std::string file;
    // The file holds an MLSD listing rather than a LIST one.
    bool machine = false;
};

// The sizes of one listing file, read once for all the files a transfer
// takes from it.
struct ListedSizes {
    std::mutex lock;
    std::string path;
    struct stat identity {};
    std::unordered_map<std::string, int64_t> sizes;
    // The modify facts of a machine listing's files.
    std::unordered_map<std::string, FileTime> times;
};

struct Session {
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    SessionState state;
    // The live profile: a copy of the chosen profile, the one the session
    // runs on.
    SessionProfile profile;

    // What the server offers beyond RFC 959, as it said after the login.
    ServerFeatures features;
    // The server offered MLSD and then failed it: its listings are LISTs
    // from then on, until the next login.
    bool machine_listing_failed = false;

    ReplyTimeoutState timeout;
    FailureReasonState reason;
    TransferBuffers buffers;
    ProgressState progress;

    // The remote working directory: taken from the last PWD reply, or
    // "undecipherable" when the reply held no usable name.
    char remote_dir[kRemoteDirectoryChars + 1] = "";
    // Oldest first; a found entry keeps its place, so the one dropped is
    // always the one made earliest.
    std::vector<CachedListing> cache;
    // The entries the remote lists were last filled from: what the last
    // parse of the remote panel read, empty while the lists are.
    RemoteListing listing;
    VosSection vos_section = VosSection::kNone;
    ListedSizes listed;
    // The temporary files (session/session_temp_files.h).
    std::string listing_file;
    // listing_file holds the lines of an MLSD rather than of a LIST.
    bool listing_machine = false;
    std::string menu_listing_file;
    std::string view_file;
};

// Marks every session aborted: after SIGTERM, SIGINT or SIGHUP no wait on
// any connection goes on.
void AbortEverySession();
