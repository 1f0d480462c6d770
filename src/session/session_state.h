#pragma once
// The live state of one FTP session: the state of a Session (session.h).

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/socket_calls.h"

// Who writes what. The engine runs on the UI thread, or on the one transfer
// worker while WorkerBusy is set; commands, connects and drops test
// WorkerBusy first, so the two never run engine operations at once, and the
// lock of WorkerBusy orders what the worker wrote before whatever the UI
// thread reads after the worker ends. The blocking hook lets the UI thread
// handle events in the middle of an operation: those handlers touch only
// the fields marked so below.
struct SessionState {
    // The sockets. Written by the engine operation that opens or closes
    // them; also closed from the UI thread by an abort (Cancel while a
    // command waits, closing the window), so read and written atomically.
    std::atomic<int> ctrl_skt{-1};
    std::atomic<int> data_skt{-1};
    std::atomic<int> listen_skt{-1};
    // Written by the login and the close; read by any thread.
    std::atomic<bool> connected{false};
    // busy counts the commands in progress on the control connection;
    // aborted is set by Cancel (from the UI thread, the timer or the
    // worker) and cleared by the next operation. Any thread.
    std::atomic<int> busy{0};
    std::atomic<bool> aborted{false};
    // The control connection was found closed, or the server said 421 and
    // so closes it: nothing more goes out on it until the window has ended
    // the session. Set by whichever thread read the reply.
    std::atomic<bool> lost{false};
    // The last reply read ended because the connection closed or failed
    // under it, rather than by Cancel or the time-out. Any thread.
    std::atomic<bool> dropped{false};

    // The reply being read: written only by the thread whose command holds
    // busy above 0, read by it, and by others only once busy is back to 0.
    // last_code is atomic, so that a read outside that rule is at worst
    // stale, never torn.
    std::atomic<int> last_code{0};
    // The last reply line, or the text of what failed in its stead (a
    // refused certificate, a failed connect) for a command-line transfer to
    // show. The reader keeps at most about 1 KiB of a line.
    char reply_line[4096] = "";
    // Characters received after the end of the last line, read from
    // pending_pos; empty when pending_text[pending_pos] is the string end.
    char pending_text[1024] = "";
    int pending_pos = 0;
    int reply_depth = 0;
    // Where ReadReply also puts each line of the reply it reads, when set:
    // by the command that reads the lines themselves (FEAT).
    std::vector<std::string>* reply_lines = nullptr;
    bool greeting_detect = false;
    net::Address server_addr{};
    net::Address local_addr{};
    net::Address data_peer_addr{};
    // Counted down by the wait of whichever thread waits for a reply.
    std::atomic<unsigned> timeout_ticks{0};
    // PROT P holds: data connections are encrypted with the control's TLS
    // session. Written by the login, read by the transfer that follows.
    bool protect_data = false;

    // Transfer state, written by the running transfer (UI thread or
    // worker). status_text and announced_size are written before the
    // status display opens and read by the status dialog as it opens.
    char type_in_use = 'A';
    std::atomic<bool> sending{false};
    // ABOR went out during this transfer (from the status dialog's Cancel
    // on the UI thread, or a failed write), so the server has one more
    // reply to give after the transfer's.
    std::atomic<bool> abort_sent{false};
    std::atomic<int64_t> expected_size{0};
    char status_text[1024] = "";
    // The size the transfer's status announces (a download's preliminary
    // reply, an upload's file size); 0 when it gives none.
    int64_t announced_size = 0;

    // Server capabilities: written by the host detection after a login and
    // read by the window's buttons, both on the UI thread.
    bool host_detected = false;
    bool can_mkd = false;
    bool can_rmd = false;
    bool can_rnfr = false;
    bool can_dele = false;
    bool cdup_ok = true;
};
