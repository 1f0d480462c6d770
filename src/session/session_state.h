#pragma once
// The live state of the program's one FTP session, and the live profile it
// runs on.

#include <atomic>
#include <cstdint>
#include <netinet/in.h>

// One profile's connection settings. Text fields are character arrays with
// room for the string end, so each holds one character less than its width.
struct SessionProfile {
    char name[80] = "";
    char host[80] = "";
    char user[80] = "";
    char password[80] = "";     // in clear in memory only
    char account[80] = "";
    char remote_dir[144] = "";
    char local_dir[144] = "";
    char init_cmd[80] = "";
    int32_t timeout = 65;       // seconds
    int32_t host_type = 6000;   // HostType code; 6000 = automatic detect
    int32_t port = 21;
    int32_t firewall_type = 0;
    int32_t retries = 0;
    int32_t tls = 0;            // TlsMode; 0 = no TLS
    bool save_password = false;
    bool passive = false;
    bool use_firewall = false;
};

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
    // PROT P holds: data connections are encrypted with the control's TLS
    // session.
    bool protect_data = false;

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
extern SessionProfile g_live_profile;
