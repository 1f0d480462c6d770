#include "listing/dir_list.h"

#include <cstring>

#include "common/host_type_codes.h"
#include "listing/listing_cache.h"
#include "listing/parse_listing.h"
#include "listing/path_box.h"
#include "listing/remote_directory.h"
#include "session/host_types.h"
#include "session/remote_commands.h"
#include "session/session.h"
#include "session/session_state.h"
#include "session/session_temp_files.h"
#include "session/transfer_drivers.h"
#include "common/worker_busy.h"
#include "common/message_log.h"

namespace {

// The directory named in a PWD reply: what follows the first double quote
// (or, without one, the first single quote), up to the next quote of the
// same rule. "undecipherable" stays when the reply holds no quote at all.
void TakeDirectoryFromReply(const char* reply) {
    const char* open = std::strchr(reply, '"');
    if (!open) open = std::strchr(reply, '\'');
    if (!open) return;
    SetRemoteDirectory(g_default_session, open + 1);
    char* cut = std::strchr(g_default_session.remote_dir, '"');
    if (!cut) cut = std::strchr(g_default_session.remote_dir, '\'');
    if (cut) *cut = '\0';
}

void Empty(gui::ListBox* list) {
    if (list) list->ResetContent();
}

// The file list left empty, and the listing its rows stood for with it.
void EmptyFiles(gui::ListBox* files) {
    Empty(files);
    CurrentRemoteListing().Clear();
}

}  // namespace

void DoDirList(const Panel& remote, bool reuse) {
    if (WorkerBusy()) return;
    SetWorkerBusy(true);

    gui::ListBox* dirs = remote.List(remote.dirs);
    gui::ListBox* files = remote.List(remote.files);
    const bool rsx = g_live_profile.host_type == kHostTypeRsx;
    if (!rsx) Empty(dirs);
    // The listing stays for the parse, which reuses its room; no row
    // stands for it meanwhile.
    Empty(files);

    if (!g_session.connected) {
        Empty(dirs);
        EmptyFiles(files);
        if (remote.controls) ShowPath(*remote.controls, remote.path_box, "", true);
        SetWorkerBusy(false);
        return;
    }

    SetRemoteDirectory(g_default_session, "undecipherable");
    if (!(reuse && g_live_profile.host_type == kHostTypeCdcCyber) &&
        PrintDir(g_default_session, g_session.ctrl_skt) == 2)
        TakeDirectoryFromReply(g_session.reply_line);
    if (!g_session.host_detected) DetectHostType(g_default_session, g_session.ctrl_skt);

    // After the detection: it decides whether /pub/Docs and /pub/docs are
    // one directory.
    const bool ignore_case = HostIgnoresNameCase(g_live_profile.host_type);
    if (remote.controls)
        ShowPath(*remote.controls, remote.path_box, g_default_session.remote_dir, ignore_case);

    const int found = LookupListing(g_default_session, g_default_session.remote_dir, ignore_case);
    int cls = 2;
    if (!reuse || found == kNewListingEntry) {
        g_session.aborted = false;
        cls = ReceiveListing(g_default_session, g_session.ctrl_skt, "LIST -rtaFl");
        // Some servers take the options for a file name and refuse it; a
        // plain LIST still gives them a listing the rules can read.
        if (cls != 2 && g_session.last_code / 100 == 5 && g_session.connected) {
            g_session.aborted = false;
            cls = ReceiveListing(g_default_session, g_session.ctrl_skt, "LIST");
        }
    }

    if (cls == 2 && dirs && files) {
        ParseListing(g_default_session.listing_file.c_str(), RemoteLists{dirs, files, remote.dialog_unit_x},
                     CurrentRemoteListing());
    } else if (cls != 2) {
        if (!rsx && dirs) {
            dirs->ResetContent();
            dirs->AddString("..");
        }
        EmptyFiles(files);
        LogFormat("DoDirList returned %u", static_cast<unsigned>(cls));
    }
    SetWorkerBusy(false);
}
