/*
 * Shows a session profile for editing and stores, deletes or accepts it. The edits go through
 * g_work_profile: Init fills it from the live profile or from the last accepted input, the
 * handlers load and change it, and ReadFields collects the fields into it on Save and OK. The name
 * drives the loading, since LoadSessionProfile looks a profile up by the name already set in the
 * structure. OK marks the working copy as typed and keeps a second copy for the next opening,
 * while Cancel puts the live profile back into it.
 */
#include "config/profile_dialog.h"

#include <cstdio>
#include <string>
#include <strings.h>

#include "common/help.h"
#include "common/ini_file.h"
#include "common/program_options.h"
#include "config/advanced_profile_dialog.h"
#include "config/dialog_numbers.h"
#include "config/session_profiles.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"
#include "session/host_types.h"

namespace {

enum : int {
    kIdSave = 101,
    kIdDelete = 102,
    kIdNew = 103,
    kIdName = 105,
    kIdHost = 106,
    kIdHostType = 107,
    kIdUser = 108,
    kIdPassword = 109,
    kIdRemoteDir = 110,
    kIdAnonymous = 111,
    kIdSavePassword = 113,
    kIdPort = 117,  // the id the advanced dialog gives the same field
    kIdAccount = 119,
    kIdLocalDir = 832,
    kIdAutoSave = 837,
    kIdAdvanced = 913,
    kIdHelp = 9041,
};

constexpr int kHelpTopic = 30;

// What the last OK took from the fields: the profile the dialog opens on
// while the live profile is marked typed. Not the live profile itself,
// which the login fills with a password it had to ask for: that one is
// asked for again, as for a stored profile.
SessionProfile g_typed_profile;

// Copies a field's text into a fixed array, cutting it to N - 1 chars and terminating it.
template <size_t N>
void ReadText(gui::Dialog& dlg, int id, char (&field)[N]) {
    std::snprintf(field, N, "%s", dlg.GetText(id).c_str());
}

// Selects the first entry that begins with the name of the code. If none does, the selection stays
// as it was.
void ShowHostType(gui::Dialog& dlg, int code) {
    gui::ListBox* list = dlg.List(kIdHostType);
    if (!list) return;
    std::string name = HostTypeName(code);
    for (int i = 0; i < list->GetCount(); ++i) {
        if (list->GetText(i).starts_with(name)) {
            list->SetCurSel(i);
            return;
        }
    }
}

// Takes over the whole dialog, including the autosave option, which belongs to the program and not
// to the profile. OK relies on that when it tests g_options.autosave right afterwards.
void ReadFields(gui::Dialog& dlg, SessionProfile& p) {
    g_options.autosave = dlg.IsChecked(kIdAutoSave);
    ReadText(dlg, kIdHost, p.host);
    p.port = ReadRemotePort(dlg, kIdPort);
    ReadText(dlg, kIdName, p.name);
    // A profile needs a name as its section, so an empty one takes the host, which must have been
    // read before this line.
    if (!p.name[0]) std::snprintf(p.name, sizeof p.name, "%s", p.host);
    ReadText(dlg, kIdUser, p.user);
    ReadText(dlg, kIdPassword, p.password);
    ReadText(dlg, kIdAccount, p.account);
    p.save_password = dlg.IsChecked(kIdSavePassword);
    gui::ListBox* types = dlg.List(kIdHostType);
    int sel = types ? types->GetCurSel() : -1;
    // The list position stands for the code, because OnInit adds the types in code order from
    // kHostTypeFirst: position 2 means kHostTypeFirst + 2. Changing the order of the list would
    // break this. No selection means automatic.
    p.host_type = sel >= 0 ? kHostTypeFirst + sel : kHostTypeAuto;
    ReadText(dlg, kIdRemoteDir, p.remote_dir);
    ReadText(dlg, kIdLocalDir, p.local_dir);
}

// After the name changed: a stored profile of that name is shown at once.
void ShowIfStored(gui::Dialog& dlg) {
    // An empty HOST means that no such profile is stored. Returning here keeps the other fields as
    // they are while a new name is being typed.
    if (IniReadString(g_work_profile.name, "HOST", "", 80).empty()) return;
    FillProfileDialog(dlg, g_work_profile);
}

void OnInit(gui::Dialog& dlg, const SessionProfile& live) {
    if (gui::ListBox* names = dlg.List(kIdName)) ListProfileNames(*names);
    if (gui::ListBox* types = dlg.List(kIdHostType)) {
        types->ResetContent();
        for (int code = kHostTypeFirst; code <= kHostTypeLast; ++code) types->AddString(HostTypeName(code));
    }

    SessionProfile& p = g_work_profile;
    // What was typed for a connection that failed is there to try again.
    if (live.typed) {
        p = g_typed_profile;
    } else {
        // The copy supplies the name to load by, and loading into the copy leaves the live profile
        // untouched.
        p = live;
        LoadSessionProfile(p);
    }

    dlg.SetText(kIdName, p.name);
    dlg.SetText(kIdHost, p.host);
    // The label has no access key left to give the field its name.
    dlg.SetAccessibleName(kIdPort, "Port:");
    ShowNumber(dlg, kIdPort, p.port);
    ShowHostType(dlg, p.host_type);
    dlg.SetText(kIdUser, p.user);
    dlg.SetText(kIdAccount, p.account);
    dlg.SetCheck(kIdSavePassword, p.save_password);

    bool anonymous = IsAnonymousUser(p.user);
    dlg.SetCheck(kIdAnonymous, anonymous);
    // An anonymous login uses the mail address as its password. It is filled in only where none is
    // present, and before the password field is set below. The field is then unmasked, as an
    // address is no secret.
    if (anonymous && !p.password[0])
        std::snprintf(p.password, sizeof p.password, "%s", AskMailAddress().c_str());
    dlg.SetPasswordMask(kIdPassword, !anonymous);

    dlg.SetText(kIdPassword, p.password);
    dlg.SetText(kIdRemoteDir, p.remote_dir);
    dlg.SetText(kIdLocalDir, p.local_dir);
    dlg.SetCheck(kIdAutoSave, g_options.autosave);
    CenterOnMainWindow(dlg);
}

// Unlike the name comparison in OnSave, this one tells upper from lower case. It returns -1 when
// the text is not in the list.
int FindExact(gui::ListBox& list, const std::string& text) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetText(i) == text) return i;
    return -1;
}

void OnSave(gui::Dialog& dlg, SessionProfile& live) {
    ReadFields(dlg, g_work_profile);
    // The fields must be read first, because this writes the working copy and not the dialog.
    SaveSessionProfile(g_work_profile);
    // The section is now newer than what the live profile was typed as.
    if (strcasecmp(g_work_profile.name, live.name) == 0) live.typed = false;
    gui::ListBox* names = dlg.List(kIdName);
    // Saving an existing profile again must not add its name a second time.
    if (names && FindExact(*names, g_work_profile.name) < 0) names->AddString(g_work_profile.name);
    dlg.SetFocus(kIdName);
}

void OnDelete(gui::Dialog& dlg) {
    std::string name = dlg.GetText(kIdName);
    if (!name.empty()) {
        IniRemoveSection(name.c_str());
        if (gui::ListBox* names = dlg.List(kIdName)) {
            int at = FindExact(*names, name);
            if (at >= 0) names->DeleteString(at);
            // After the deletion the same position holds the entry that followed. If the last one
            // went, or the name was not in the list, the first is taken: deleting position 2 of
            // three leaves two entries, so 2 becomes 0.
            if (at < 0 || at >= names->GetCount()) at = 0;
            // With no entry left the name field empties, as selecting
            // nothing does.
            std::string next = at < names->GetCount() ? names->GetText(at) : std::string();
            names->SetCurSel(next.empty() ? -1 : at);
            dlg.SetText(kIdName, next);
        }
        // The working copy takes the new name from the field before the profile is loaded by it.
        // Otherwise the dialog would load by the name just deleted.
        ReadText(dlg, kIdName, g_work_profile.name);
        FillProfileDialog(dlg, g_work_profile);
    }
    dlg.SetFocus(kIdName);
}

void OnNew(gui::Dialog& dlg) {
    // The name is cleared first because FillProfileDialog loads by it. The field has to be emptied
    // separately, since FillProfileDialog does not touch it.
    g_work_profile.name[0] = '\0';
    FillProfileDialog(dlg, g_work_profile);
    dlg.SetText(kIdName, "");
    dlg.SetFocus(kIdName);
}

// The advanced dialog edits the same port as the field beside the host.
void OnAdvanced(gui::Dialog& dlg) {
    // The port may have been edited since the working copy was filled, so it is handed over before
    // the other dialog opens. It comes back into the field only after OK.
    g_work_profile.port = ReadRemotePort(dlg, kIdPort);
    if (RunAdvancedProfileDialog() == 1) ShowNumber(dlg, kIdPort, g_work_profile.port);
}

// Ticking the box replaces user, password and account. Clearing it only masks the password again;
// the texts stay for the user to change.
void OnAnonymous(gui::Dialog& dlg) {
    bool anonymous = dlg.IsChecked(kIdAnonymous);
    if (anonymous) {
        dlg.SetText(kIdUser, "anonymous");
        dlg.SetText(kIdPassword, AskMailAddress());
        dlg.SetText(kIdAccount, "");
        g_work_profile.account[0] = '\0';
    }
    dlg.SetPasswordMask(kIdPassword, !anonymous);
    dlg.SetFocus(kIdAnonymous);
}

// A selection gives the name from the list entry, while typing or leaving the field gives it from
// the field. Other notifications must not trigger a load, which would overwrite edits in the
// remaining fields.
void OnNameCommand(gui::Dialog& dlg, int code) {
    if (code == gui::kSelChange) {
        gui::ListBox* names = dlg.List(kIdName);
        int sel = names ? names->GetCurSel() : -1;
        if (sel < 0) return;
        std::snprintf(g_work_profile.name, sizeof g_work_profile.name, "%s", names->GetText(sel).c_str());
    } else if (code == gui::kEditChange || code == gui::kKillFocus) {
        ReadText(dlg, kIdName, g_work_profile.name);
    } else {
        return;
    }
    ShowIfStored(dlg);
}

}  // namespace

int RunProfileDialog(SessionProfile& live) {
    return gui::GetPlatform().RunModal("DLG_HOST", TW_HostMsgProc, &live);
}

// Leaves the name field alone, which lets OnNameCommand call it during typing without disturbing
// the text. The profile's name must be set beforehand.
void FillProfileDialog(gui::Dialog& dlg, SessionProfile& p) {
    LoadSessionProfile(p);
    dlg.SetText(kIdHost, p.host);
    ShowNumber(dlg, kIdPort, p.port);
    dlg.SetText(kIdUser, p.user);
    dlg.SetCheck(kIdSavePassword, p.save_password);
    bool anonymous = IsAnonymousUser(p.user);
    dlg.SetCheck(kIdAnonymous, anonymous);
    dlg.SetPasswordMask(kIdPassword, !anonymous);
    dlg.SetText(kIdPassword, p.password);
    dlg.SetText(kIdAccount, p.account);
    ShowHostType(dlg, p.host_type);
    dlg.SetText(kIdLocalDir, p.local_dir);
    dlg.SetText(kIdRemoteDir, p.remote_dir);
}

bool TW_HostMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg) {
    SessionProfile& live = *static_cast<SessionProfile*>(dlg.Param());
    switch (msg.kind) {
    case gui::DialogMsg::Init: OnInit(dlg, live); return true;
    case gui::DialogMsg::Key:
        if (msg.key != gui::kKeyF1 && msg.key != gui::kKeyF2) return false;
        ShowHelp(kHelpTopic);
        return true;
    case gui::DialogMsg::Command: break;
    default: return false;
    }
    switch (msg.id) {
    case gui::kIdOk:
        ReadFields(dlg, g_work_profile);
        // Saving comes before the typed mark is set, and the mark before the copy below, so that
        // the copy kept for the next opening carries it.
        if (g_options.autosave) SaveSessionProfile(g_work_profile);
        g_work_profile.typed = true;
        g_typed_profile = g_work_profile;
        dlg.End(1);
        return true;
    case gui::kIdCancel:
        // Undoes what the handlers changed in the working copy, including values accepted in the
        // advanced dialog. Profiles already saved or deleted stay so.
        g_work_profile = live;
        dlg.End(0);
        return true;
    case kIdSave: OnSave(dlg, live); return true;
    case kIdDelete: OnDelete(dlg); return true;
    case kIdNew: OnNew(dlg); return true;
    case kIdAnonymous: OnAnonymous(dlg); return true;
    case kIdAdvanced: OnAdvanced(dlg); return true;
    case kIdHelp: ShowHelp(kHelpTopic); return true;
    case kIdName: OnNameCommand(dlg, msg.code); return true;
    default: return false;
    }
}
