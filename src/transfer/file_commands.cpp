/*
 * Carries out the panel commands on directories and files, for the local or the remote side. A
 * command takes its name from the list selection or a prompt, then acts through the control
 * connection or a system call, and refreshes that side's lists. Remote names keep the server's
 * spelling from the listing to the command: typed ones are converted by Typed first, and Shown is
 * used only for the text of questions.
 */
#include "transfer/file_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "common/name_charset.h"
#include "common/program_options.h"
#include "common/remote_listing.h"
#include "listing/dir_info.h"
#include "listing/dir_list.h"
#include "listing/entry_name.h"
#include "listing/listing_cache.h"
#include "listing/local_directory.h"
#include "listing/local_lists.h"
#include "listing/remote_directory.h"
#include "platform/fs/rename_no_replace.h"
#include "platform/fs/run_temp_folder.h"
#include "platform/gui/codes.h"
#include "session/control_connection.h"
#include "session/engine_questions.h"
#include "session/remote_commands.h"
#include "session/session.h"
#include "session/session_temp_files.h"
#include "transfer/text_viewer.h"

namespace {

// One line asked for with an empty initial answer; false when cancelled.
bool Ask(int help_topic, const std::string& text, std::string& answer) {
    // On a cancel, answer is left untouched. Ok with nothing typed still returns true, with an
    // empty answer.
    if (Questions().Prompt(PromptKind::Plain, help_topic, nullptr, 0, text.c_str()) != 1) return false;
    answer = Questions().PromptAnswer();
    return true;
}

// A remote name the user typed, as the server spells it.
std::string Typed(const Session& session, const std::string& text) {
    return NameFromTyped(text, session.profile.charset);
}

// A remote name as the user reads it in the lists.
std::string Shown(const Session& session, const std::string& name) {
    return NameForDisplay(name, session.profile.charset);
}

// The text of the directory-list item a command acts on, or false.
bool SelectedDirectory(const Panel& panel, std::string& name) {
    gui::ListBox* list = panel.List(panel.dirs);
    int item = SelectedItem(list);
    if (item < 0) return false;
    name = list->GetText(item);
    return true;
}

// After the host confirmed a change of the directory's content.
void RelistAfterChange(Session& session, const Panels& panels, int cls) {
    // 2 is the first digit of an FTP reply that reports completion, such as 250. After a refusal
    // nothing changed, so no new listing is fetched.
    if (cls == 2 && g_options.doupdate) DoDirList(session, panels.remote, false);
}

// A remote file's name as the listing read it: the list's text has lost
// the blanks the name may end in.
std::string FileEntryName(const Session& session, const gui::ListBox* list, int item, Side side) {
    if (side == Side::Local) return LocalEntryName(list, item);
    // The listing comes first because it has the exact name; the list's text serves only when the
    // listing has no entry for the item.
    if (std::optional<RemoteEntry> entry = RemoteFileAt(session.listing, item))
        return std::string(entry->CommandName());
    return EntryName(list, item);
}

void ChangeRemoteDirectory(Session& session, const Panels& panels, const std::string& name) {
    // Listed only once the server has accepted the change, so a refused one leaves the present
    // list standing.
    if (ChangeDir(session, session.state.ctrl_skt, name.c_str()) == 2)
        DoDirList(session, panels.remote, true);
}

}  // namespace

// Returns -1 when there is no list or no selection. A multiple-selection list yields the caret's
// item, not the first selected one: with items 2 and 5 selected and the caret on 5, the result is
// 5.
int SelectedItem(const gui::ListBox* list) {
    if (!list) return -1;
    if (!list->IsMultiSelect()) return list->GetCurSel();
    if (list->GetSelCount() < 1) return -1;
    int caret = list->GetCaretIndex();
    return caret >= 0 && caret < list->GetCount() ? caret : -1;
}

// Returns the button, since No and Cancel differ for DeleteCommand: one skips a file, the other
// ends the run. Callers must delete on Yes alone, because 0 comes back when the box could not be
// shown.
int ConfirmDelete(const std::string& name) {
    std::string text = "Are you sure you want to delete \"" + name + "\"?";
    return Questions().MessageBox(text, "Verify Deletion", gui::kMbYesNoCancel);
}

void ChgDirCommand(Session& session, const Panels& panels, Side side) {
    const Panel& panel = panels.Of(side);
    std::string name;
    if (side == Side::Remote) {
        if (SelectedDirectory(panel, name)) {
            // A name from the list is already in the server's spelling and goes out as it is; only
            // the prompt's answer below passes through Typed.
            ChangeRemoteDirectory(session, panels, name);
        } else if (Questions().PromptWithHistory(kHelpChangeDir, session.remote_dir,
                                                 ListingCacheDirectories(session),
                                                 "Enter remote directory name:") == 1) {
            ChangeRemoteDirectory(session, panels, Typed(session, Questions().PromptAnswer()));
        }
        return;
    }
    if (SelectedDirectory(panel, name)) {
        if (SetLocalDirectory(name.c_str()) == 0) FillLocalLists(panel);
    } else if (Ask(kHelpChangeDir, "Enter local directory name:", name)) {
        // Whether or not it worked, the lists show where the program is.
        (void)SetLocalDirectory(name.c_str());
        FillLocalLists(panel);
    }
}

void ParentDirCommand(Session& session, const Panels& panels, Side side) {
    if (side == Side::Remote)
        ChangeRemoteDirectory(session, panels, "..");
    else if (SetLocalDirectory("..") == 0)
        FillLocalLists(panels.local);
}

void MkDirCommand(Session& session, const Panels& panels, Side side) {
    std::string name;
    if (side == Side::Remote) {
        if (Ask(kHelpMakeDir, "Enter new remote directory name:", name))
            RelistAfterChange(session, panels,
                              MakeDir(session, session.state.ctrl_skt, Typed(session, name).c_str()));
        return;
    }
    if (Ask(kHelpMakeDir, "Enter new local directory name:", name)) {
        ::mkdir(name.c_str(), 0777);
        // Refilled whatever mkdir returned, so the list shows what is really there.
        FillLocalLists(panels.local);
    }
}

void RmDirCommand(Session& session, const Panels& panels, Side side) {
    const Panel& panel = panels.Of(side);
    std::string name;
    if (side == Side::Remote) {
        // A name typed at the prompt is its own confirmation.
        if (SelectedDirectory(panel, name)) {
            if (ConfirmDelete(Shown(session, name)) != gui::kIdYes) return;
        } else if (Ask(kHelpRemoveRemoteDir, "Enter remote directory name:", name)) {
            name = Typed(session, name);
        } else {
            return;
        }
        RelistAfterChange(session, panels, RemoveDir(session, session.state.ctrl_skt, name.c_str()));
        return;
    }
    // The local side has no prompt: without a selection nothing happens. rmdir removes only an
    // empty directory, and a failure leaves the lists as they were.
    if (SelectedDirectory(panel, name) && ConfirmDelete(name) == gui::kIdYes && ::rmdir(name.c_str()) == 0)
        FillLocalLists(panel);
}

void ReListCommand(Session& session, const Panels& panels, Side side) {
    if (side == Side::Remote) {
        DoDirList(session, panels.remote, false);
        return;
    }
    // A copy, so that the default mask serves this refill only and the caller's panel keeps its
    // empty one.
    Panel local = panels.local;
    if (local.mask.empty()) local.mask = "*.*";
    FillLocalLists(local);
}

void DeleteCommand(Session& session, const Panels& panels, Side side) {
    const Panel& panel = panels.Of(side);
    gui::ListBox* list = panel.List(panel.files);
    if (!list) return;
    const std::vector<int> selected = list->GetSelItems();
    if (selected.empty()) return;
    // The names first: a refresh in between must not shift the positions.
    std::vector<std::string> names;
    for (int item : selected) names.push_back(FileEntryName(session, list, item, side));
    bool sent = false;
    for (const std::string& name : names) {
        if (g_options.vrfydel) {
            int answer = ConfirmDelete(side == Side::Remote ? Shown(session, name) : name);
            // Cancel ends the loop but not the command: files already deleted stay deleted, and
            // the refresh below still runs.
            if (answer == gui::kIdCancel) break;
            if (answer != gui::kIdYes) continue;
        }
        if (side == Side::Remote) {
            DeleteFile(session, session.state.ctrl_skt, name.c_str());
            // Set whatever the server replied, to get one listing after the loop instead of one
            // for each file. Answering Yes, No, Cancel for three files sends one delete and then
            // relists if the option is on.
            sent = true;
        } else {
            ::unlink(name.c_str());
        }
    }
    if (side == Side::Local)
        FillLocalLists(panel);
    else if (sent && g_options.doupdate)
        DoDirList(session, panels.remote, false);
}

void RenameCommand(Session& session, const Panels& panels, Side side) {
    const Panel& panel = panels.Of(side);
    gui::ListBox* list = panel.List(panel.files);
    if (!list) return;
    // SelectedItem may give -1 here; an empty name is what stops the command.
    const std::string name = FileEntryName(session, list, SelectedItem(list), side);
    if (name.empty()) return;
    std::string answer;
    const std::string shown = side == Side::Remote ? Shown(session, name) : name;
    if (!Ask(0, "Enter new name for \"" + shown + "\":", answer)) return;
    if (side == Side::Local) {
        if (fs::RenameNoReplace(name.c_str(), answer.c_str()) == 0) FillLocalLists(panel);
        return;
    }
    const int ctrl = session.state.ctrl_skt;
    // Renaming takes two commands: RNFR names the old file, and only a reply of class 3 (350)
    // means the server waits for RNTO. The new name was asked for beforehand, so no prompt holds
    // up the pair.
    if (KeepRefusalInView(session, SendNameCommand(session, ctrl, "RNFR %s", name.c_str())) != 3) return;
    // Converted only on the remote path; the local rename above uses the answer as typed.
    answer = Typed(session, answer);
    RelistAfterChange(session, panels,
                      KeepRefusalInView(session, SendCommand(session, ctrl, "RNTO %s", answer.c_str())));
}

void DirInfoCommand(Session& session, const Panels& panels, Side side) {
    if (side == Side::Remote) {
        // Shows the session's existing listing file; no new listing is requested here.
        if (session.state.connected) ShowInTextViewer(session.listing_file);
        return;
    }
    const std::string file = fs::MakeRunTempFile("DSP");
    // An empty name means there is no file to write to.
    if (file.empty()) return;
    WriteDirInfo(file.c_str());
    ShowInTextViewer(file);
}

void PathBoxChosen(Session& session, const Panels& panels, Side side, int notification) {
    // Acts only on a finished choice, a double click or the closing of the drop-down list; other
    // notifications must not change the directory.
    if (notification != gui::kDoubleClick && notification != gui::kCloseUp) return;
    const Panel& panel = panels.Of(side);
    if (!panel.controls) return;
    // The whole path: a cut one would name another directory.
    const std::string path = panel.controls->GetText(panel.path_box);
    if (side == Side::Remote)
        ChangeRemoteDirectory(session, panels, path);
    else if (SetLocalDirectory(path.c_str()) == 0)
        FillLocalLists(panel);
}
