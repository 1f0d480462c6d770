#pragma once
// What a transfer does besides moving the data, fixed when it starts. A
// listing or a view runs quietly whatever the options say, and an option
// the user changes while it runs stays as the user left it.

struct TransferSettings {
    bool bell;   // ring when the transfer ends or fails
    bool hash;   // the "Transfer Status" dialog; else a bare byte count
    bool amode;  // the type chosen by the file's name
    bool stou;   // a store goes out as STOU (STOR where the server lacks it)
    // Nobody could click a message box away: a failed write is only logged.
    bool unattended;
    // An upload's unreadable local file is also told in a message box, as
    // a transfer from the command line tells it where someone sees it.
    bool box_unreadable_file;
};

// The program's options as they stand now; the window's transfers tell an
// unreadable local file in the log only.
TransferSettings OptionTransferSettings();

// Listings: no bell, no status dialog, the type given.
inline constexpr TransferSettings kQuietTransfer{false, false, false, false, false, false};

// The bell, when the settings ask for it.
void RingTransferBell(const TransferSettings& settings);
