#pragma once
// The live state of the program's one FTP session.

#include <atomic>
#include <cstdint>
#include <netinet/in.h>

#include "common/session_profile.h"

struct SessionState {
    int ctrl_skt = -1;
    int data_skt = -1;
    int listen_skt = -1;
    std::atomic<bool> connected{false};
    std::atomic<int> busy{0};
    std::atomic<bool> aborted{false};
    int last_code = 0;
    // The last reply line; also the transfer loops' block buffer, hence 4096.
    char reply_line[4096] = "";
    // Characters received after the end of the last line, read from
    // pending_pos; empty when pending_text[pending_pos] is the string end.
    char pending_text[1024] = "";
    int pending_pos = 0;
    int reply_depth = 0;
    bool greeting_detect = false;
    sockaddr_in server_addr{};
    sockaddr_in local_addr{};
    sockaddr_in data_peer_addr{};
    std::atomic<unsigned> timeout_ticks{0};

    // Transfer state.
    char type_in_use = 'A';
    std::atomic<bool> sending{false};
    std::atomic<int64_t> expected_size{0};
    char status_text[1024] = "";

    // Server capabilities.
    bool host_detected = false;
    bool can_mkd = false;
    bool can_rmd = false;
    bool can_rnfr = false;
    bool can_dele = false;
    bool cdup_ok = true;
};

extern SessionState g_session;
