#include "listing/dir_list.h"

#include <cstring>

#include "common/host_type_codes.h"
#include "common/message_log.h"
#include "common/worker_busy.h"
#include "listing/listing_cache.h"
#include "listing/parse_listing.h"
#include "listing/path_box.h"
#include "listing/remote_directory.h"
#include "session/host_types.h"
#include "session/remote_commands.h"
#include "session/session.h"
#include "session/session_temp_files.h"
#include "session/transfer_drivers.h"

namespace {

// The directory named in a PWD reply: what follows the first double quote
// (or, without one, the first single quote), up to the next quote of the
// same rule. "undecipherable" stays when the reply holds no quote at all.
void TakeDirectoryFromReply(Session& session, const char* reply) {
    const char* open = std::strchr(reply, '"');
    if (!open) open = std::strchr(reply, '\'');
    if (!open) return;
    SetRemoteDirectory(session, open + 1);
    char* cut = std::strchr(session.remote_dir, '"');
    if (!cut) cut = std::strchr(session.remote_dir, '\'');
    if (cut) *cut = '\0';
}

void Empty(gui::ListBox* list) {
    if (list) list->ResetContent();
}

// The file list left empty, and the listing its rows stood for with it.
void EmptyFiles(Session& session, gui::ListBox* files) {
    Empty(files);
    session.listing.Clear();
}

// MLSD where the server offers it and the profile allows; a server that
// fails it is listed with LIST from then on. -1 when the listing is to be a
// LIST; otherwise the class of the MLSD's reply.
int ReceiveMachineListing(Session& session) {
    if (!session.profile.machine_listings || !session.features.mlst || session.machine_listing_failed) return -1;
    const int cls = ReceiveListing(session, session.state.ctrl_skt, "MLSD");
    if (cls == 2 || !session.state.connected || session.state.aborted) return cls;
    session.machine_listing_failed = true;
    LogMessage("MLSD failed, so listing with LIST from now on");
    session.state.aborted = false;
    return -1;
}

}  // namespace

void DoDirList(Session& session, const Panel& remote, bool reuse) {
    if (WorkerBusy()) return;
    SetWorkerBusy(true);

    gui::ListBox* dirs = remote.List(remote.dirs);
    gui::ListBox* files = remote.List(remote.files);
    const bool rsx = session.profile.host_type == kHostTypeRsx;
    if (!rsx) Empty(dirs);
    // The listing stays for the parse, which reuses its room; no row
    // stands for it meanwhile.
    Empty(files);

    if (!session.state.connected) {
        Empty(dirs);
        EmptyFiles(session, files);
        if (remote.controls) ShowPath(*remote.controls, remote.path_box, "", true);
        SetWorkerBusy(false);
        return;
    }

    SetRemoteDirectory(session, "undecipherable");
    if (!(reuse && session.profile.host_type == kHostTypeCdcCyber) &&
        PrintDir(session, session.state.ctrl_skt) == 2)
        TakeDirectoryFromReply(session, session.state.reply_line);
    if (!session.state.host_detected) DetectHostType(session, session.state.ctrl_skt);

    // After the detection: it decides whether /pub/Docs and /pub/docs are
    // one directory.
    const bool ignore_case = HostIgnoresNameCase(session.profile.host_type);
    if (remote.controls) ShowPath(*remote.controls, remote.path_box, session.remote_dir, ignore_case);

    const int found = LookupListing(session, session.remote_dir, ignore_case);
    int cls = 2;
    if (!reuse || found == kNewListingEntry) {
        session.state.aborted = false;
        cls = ReceiveMachineListing(session);
        if (cls < 0) {
            cls = ReceiveListing(session, session.state.ctrl_skt, "LIST -rtaFl");
            // Some servers take the options for a file name and refuse it;
            // a plain LIST still gives them a listing the rules can read.
            if (cls != 2 && session.state.last_code / 100 == 5 && session.state.connected) {
                session.state.aborted = false;
                cls = ReceiveListing(session, session.state.ctrl_skt, "LIST");
            }
        }
    }

    if (cls == 2 && dirs && files) {
        ParseListing(session, session.listing_file.c_str(), RemoteLists{dirs, files, remote.dialog_unit_x},
                     session.listing);
    } else if (cls != 2) {
        if (!rsx && dirs) {
            dirs->ResetContent();
            dirs->AddString("..");
        }
        EmptyFiles(session, files);
        LogFormat("DoDirList returned %u", static_cast<unsigned>(cls));
    }
    SetWorkerBusy(false);
}
