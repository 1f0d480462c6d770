/*
 * Shows the transfer options in a modal dialog and takes them back on Save. The message procedure
 * fills the controls from g_options and the live profile at Init; from then on the controls alone
 * hold the user's changes, so Cancel leaves both as they were. Save copies the controls into
 * memory and passes the values on to the profile's section, or writes them as defaults when no
 * profile is loaded. Save as Default writes the controls straight to the settings file, leaves
 * memory alone and keeps the dialog open.
 */
#include "config/session_options_dialog.h"

#include "common/ini_file.h"
#include "common/program_options.h"
#include "common/settings.h"
#include "config/options_dialog_frame.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"
#include "session/host_types.h"
#include "session/session.h"
#include "common/help.h"

namespace {

enum : int {
    kIdHostType = 107,
    kIdFirewall = 118,
    kIdSortlbx = 908,
    kIdDoupdate = 834,
    kIdPassive = 836,
    kIdSaveDefault = 953,
    kIdAscii = 1851,
    kIdBinary = 1852,
    kIdL8 = 1853,
    kIdAutoDetect = 1854,
    kIdLinksAsDirs = 1856,
    kIdLinksAsFiles = 1857,
    kIdBell = 5010,
    kIdHash = 5040,
    kIdPrompt = 5050,
    kIdRecu = 5090,
    kIdStou = 5100,
    kIdHelp = 9041,
};

// Ties a checkbox to its INI key and its ProgramOptions member, so that OnInit and SaveFlags can
// go through the same tables.
struct Flag {
    int id;
    const char* key;
    bool ProgramOptions::*field;
};

// The options that live in ProgramOptions, in the order Save writes them;
// passive (between RECU and DOUPDATE) belongs to the live profile.
const Flag kBeforePassive[] = {
    {kIdStou, "STOU", &ProgramOptions::stou},
    {kIdRecu, "RECU", &ProgramOptions::recu},
};
const Flag kAfterPassive[] = {
    {kIdDoupdate, "DOUPDATE", &ProgramOptions::doupdate},
    {kIdHash, "HASH", &ProgramOptions::hash},
    {kIdPrompt, "PROMPT", &ProgramOptions::prompt},
    {kIdBell, "BELL", &ProgramOptions::bell},
};

void OnInit(gui::Dialog& dlg, const SessionProfile& live) {
    MoveToTemplatePosition(dlg, "DLG_SES_OPTIONS");
    gui::ListBox* types = dlg.List(kIdHostType);
    if (types) {
        types->ResetContent();
        for (int code = kHostTypeFirst; code <= kHostTypeLast; ++code) types->AddString(HostTypeName(code));
        int type = live.host_type;
        // List rows count from 0 and host type codes from kHostTypeFirst. A code outside the range
        // selects no row, which OnSave stores as kHostTypeAuto.
        types->SetCurSel(type >= kHostTypeFirst && type <= kHostTypeLast ? type - kHostTypeFirst : -1);
    }
    const ProgramOptions& o = g_options;
    for (const Flag& f : kBeforePassive) dlg.SetCheck(f.id, o.*f.field);
    for (const Flag& f : kAfterPassive) dlg.SetCheck(f.id, o.*f.field);
    dlg.SetCheck(kIdPassive, live.passive);
    dlg.SetCheck(kIdSortlbx, o.sortlbx);
    dlg.SetCheck(kIdFirewall, live.use_firewall);
    // Automatic detection takes precedence over the stored letter, and a letter other than A or L
    // shows as binary, so one of the four is checked in every case.
    int mode = o.amode ? kIdAutoDetect : o.mode == 'A' ? kIdAscii : o.mode == 'L' ? kIdL8 : kIdBinary;
    dlg.SetCheck(mode, true);
    dlg.SetCheck(o.vlink == 1 ? kIdLinksAsDirs : kIdLinksAsFiles, true);
}

// With no profile loaded there is no section to keep an override in: the
// values then go to memory, and to the file as "Save as Default" puts them.
bool HaveProfile(const SessionProfile& live) { return live.name[0] != '\0'; }

void StoreOverride(const SessionProfile& live, const char* key, int32_t value) {
    if (HaveProfile(live)) WriteSessionOverride(live.name, key, value);
}

void SaveFlags(gui::Dialog& dlg, const SessionProfile& live, const Flag* begin, const Flag* end) {
    for (const Flag* f = begin; f != end; ++f) {
        g_options.*f->field = dlg.IsChecked(f->id);
        StoreOverride(live, f->key, g_options.*f->field);
    }
}

// Reads the checkboxes and not g_options, so the defaults match what the dialog shows even before
// Save. The host type is not among them.
void OnSaveAsDefault(gui::Dialog& dlg) {
    struct Shown {
        const char* key;
        int id;
    };
    const Shown shown[] = {
        {"FIREWALL", kIdFirewall}, {"PASVMODE", kIdPassive}, {"DOUPDATE", kIdDoupdate},
        {"HASH", kIdHash},         {"STOU", kIdStou},        {"RECU", kIdRecu},
        {"PROMPT", kIdPrompt},     {"BELL", kIdBell},        {"AMODE", kIdAutoDetect},
    };
    for (const Shown& s : shown) WriteIntSetting(kConfigSection, s.key, dlg.IsChecked(s.id));
    WriteIntSetting(kConfigSection, "MODE", dlg.IsChecked(kIdAscii) ? 'A' : dlg.IsChecked(kIdL8) ? 'L' : 'I');
    WriteIntSetting(kConfigSection, "SORTLBX", dlg.IsChecked(kIdSortlbx));
    WriteIntSetting(kConfigSection, "VLINK", dlg.IsChecked(kIdLinksAsDirs));
}

void OnSave(gui::Dialog& dlg, OptionsWindow& window) {
    ProgramOptions& o = g_options;
    Session& session = window.Connection();
    SessionProfile& live = session.profile;
    SaveFlags(dlg, live, std::begin(kBeforePassive), std::end(kBeforePassive));
    live.passive = dlg.IsChecked(kIdPassive);
    StoreOverride(live, "PASVMODE", live.passive);
    SaveFlags(dlg, live, std::begin(kAfterPassive), std::end(kAfterPassive));

    // Cleared first, since only the last branch sets it. That branch leaves o.mode alone, so the
    // former letter stays and is stored beside AMODE.
    o.amode = false;
    if (dlg.IsChecked(kIdAscii))
        o.mode = 'A';
    else if (dlg.IsChecked(kIdBinary))
        o.mode = 'I';
    else if (dlg.IsChecked(kIdL8))
        o.mode = 'L';
    else if (dlg.IsChecked(kIdAutoDetect))
        o.amode = true;
    StoreOverride(live, "AMODE", o.amode);
    StoreOverride(live, "MODE", o.mode);

    const bool sortlbx = dlg.IsChecked(kIdSortlbx);
    if (sortlbx != o.sortlbx) {
        // Set before the list is recreated, so that code run by the recreation sees the new value.
        o.sortlbx = sortlbx;
        window.RecreateRemoteFileList();
    }
    StoreOverride(live, "SORTLBX", o.sortlbx);

    o.vlink = dlg.IsChecked(kIdLinksAsDirs) ? 1 : 0;
    StoreOverride(live, "VLINK", o.vlink);

    gui::ListBox* types = dlg.List(kIdHostType);
    int sel = types ? types->GetCurSel() : -1;
    live.host_type = sel >= 0 ? kHostTypeFirst + sel : kHostTypeAuto;
    // LoadSessionProfile reads TYPE from the profile's section without a _config_ layer, so it is
    // written outright and not as an override.
    if (HaveProfile(live)) WriteIntSetting(live.name, "TYPE", live.host_type);
    // Comes after the assignment to host_type, so that the parse sees the type just chosen.
    if (session.state.connected) window.ParseListingAgain();

    live.use_firewall = dlg.IsChecked(kIdFirewall);
    StoreOverride(live, "FIREWALL", live.use_firewall);
    if (!HaveProfile(live)) OnSaveAsDefault(dlg);
}

}  // namespace

int RunSessionOptionsDialog(OptionsWindow& window) {
    // The window's address travels as the dialog's parameter and TW_SesOptionsMsgProc casts it
    // back, so the two pointer types must stay the same.
    return gui::GetPlatform().RunModal("DLG_SES_OPTIONS", TW_SesOptionsMsgProc, &window);
}

bool TW_SesOptionsMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg) {
    OptionsWindow& window = *static_cast<OptionsWindow*>(dlg.Param());
    switch (msg.kind) {
    case gui::DialogMsg::Init: OnInit(dlg, window.Connection().profile); return true;
    case gui::DialogMsg::SetCursor: return ShowWaitCursorWhileBusy(dlg, window.Connection());
    case gui::DialogMsg::Command: break;
    default: return false;
    }
    switch (msg.id) {
    case gui::kIdOk:
        OnSave(dlg, window);
        dlg.End(1);
        return true;
    case gui::kIdCancel: dlg.End(0); return true;
    case kIdSaveDefault: OnSaveAsDefault(dlg); return true;
    case kIdHelp: ShowHelp(263); return true;
    default: return false;
    }
}
