#pragma once
// One session profile's connection settings.

#include <cstdint>

#include "common/host_type_codes.h"

// One profile's connection settings. Text fields are character arrays with
// room for the string end, so each holds one character less than its width.
struct SessionProfile {
    char name[80] = "";
    char host[80] = "";
    char user[80] = "";
    char password[80] = "";  // in clear in memory only
    char account[80] = "";
    char remote_dir[144] = "";
    char local_dir[144] = "";
    char init_cmd[80] = "";
    int32_t timeout = 65;  // seconds
    int32_t host_type = kHostTypeAuto;
    int32_t port = 21;
    int32_t firewall_type = 0;
    int32_t retries = 0;
    int32_t tls = 0;  // TlsMode of session/secure_connection.h; 0 = no TLS
    bool save_password = false;
    bool passive = false;
    bool use_firewall = false;
    // FEAT: ask the server after the login which extensions it offers.
    bool features = true;
    // MLSD: list folders by machine listings where the server offers them.
    bool machine_listings = true;
    // CHARSET: the character set of the server's names, for showing and
    // typing them; "" takes them as UTF-8 where they are valid.
    char charset[32] = "";
    // KEEPALIVE: seconds between the NOOPs that keep an idle session open; 0 = none.
    int32_t keepalive = 0;
    // KEEPTIME: a received file takes the server's modification time, and a
    // sent one's own time is set on the server, where it offers the means.
    bool keep_time = true;
    // EPSV: over IPv4 too, ask for passive data connections with EPSV
    // first (over IPv6 it is always asked first).
    bool extended_passive = false;
    // Taken from the Session Profile dialog's fields with OK, and no save of
    // its section since: the dialog opens again on what was typed, not on
    // the file.
    bool typed = false;
};
