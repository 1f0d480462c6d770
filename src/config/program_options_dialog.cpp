/*
 * Shows the program options and, on OK, stores them in g_options and in the settings file
 * together. Init fills the controls from g_options, apart from the two transfer log settings,
 * which it reads from the file. The on/off options go through one table used for both directions;
 * the others are handled one by one. The font buttons act while the dialog is open, since choosing
 * the custom font brings up the window's font chooser. RunProgramOptionsDialog returns 1 only
 * after the save, so its caller can then compare g_options with the old values.
 */
#include "config/program_options_dialog.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/ini_file.h"
#include "common/program_options.h"
#include "common/settings.h"
#include "config/options_dialog_frame.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"
#include "common/help.h"
#include "common/message_log.h"

namespace {

enum : int {
    kIdDblclkFirst = 125,  // Transfer, View, Nothing
    kIdFontFirst = 131,    // System Variable ... Custom Font
    kIdFontCustom = 135,
    kIdLongdir = 833,
    kIdAutosave = 837,
    kIdLayout = 907,
    kIdBontop = 912,
    kIdVrfydel = 952,
    kIdRbp = 958,
    kIdSbp = 959,
    kIdScale = 2403,
    kIdLogfile = 2406,
    kIdDolog = 2407,
    kIdViewer = 3020,
    kIdVerbose = 5110,
    kIdAutostart = 5120,
    kIdMailaddr = 5250,
    kIdHelp = 9041,
};

constexpr int kFontButtons = 5;
constexpr int kViewerChars = 69;
constexpr int kMailChars = 127;
constexpr int kLogfileChars = 155;

// Ties a check box to its settings key and its member of ProgramOptions. The member pointer lets
// OnInit and OnSave share one loop, so a new on/off option needs just a row in the table.
struct Flag {
    int id;
    const char* key;
    bool ProgramOptions::*field;
};

// In the order Save writes them.
const Flag kFlags[] = {
    {kIdLayout, "LAYOUT", &ProgramOptions::layout},
    {kIdBontop, "BONTOP", &ProgramOptions::bontop},
    {kIdLongdir, "LONGDIR", &ProgramOptions::longdir},
    {kIdAutosave, "AUTOSAVE", &ProgramOptions::autosave},
    {kIdVrfydel, "VRFYDEL", &ProgramOptions::vrfydel},
    {kIdAutostart, "AUTOSTART", &ProgramOptions::autostart},
    {kIdVerbose, "VERBOSE", &ProgramOptions::verbose},
};

// The leading digits as an unsigned number, as the settings file reads
// integers; no digits read as 0.
uint32_t LeadingNumber(const std::string& text) {
    // For blank text this is npos, which fails the loop's size test, so the result is 0.
    size_t i = text.find_first_not_of(' ');
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        uint64_t next = uint64_t{value} * 10 + (text[i] - '0');
        // Once at the maximum the value stays there, whatever digits follow, instead of wrapping
        // round to a small number.
        value = next > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(next);
    }
    return value;
}

int BlockSize(gui::Dialog& dlg, int id) {
    // Keeps block sizes within 80 to 4096: an empty field gives 80, "512" stays 512 and "9999"
    // becomes 4096. Clamping happens before the conversion to int, so a huge number cannot turn
    // negative.
    return static_cast<int>(std::clamp<uint32_t>(LeadingNumber(dlg.GetText(id)), 80, 4096));
}

std::string Cut(std::string text, size_t chars) {
    if (text.size() > chars) text.resize(chars);
    return text;
}

// Sets each of the five buttons, so checking one clears the others.
void CheckFontButton(gui::Dialog& dlg, int id) {
    for (int i = 0; i < kFontButtons; ++i) dlg.SetCheck(kIdFontFirst + i, kIdFontFirst + i == id);
}

void OnInit(gui::Dialog& dlg) {
    MoveToTemplatePosition(dlg, "DLG_PROG_OPTIONS");
    const ProgramOptions& o = g_options;
    for (const Flag& f : kFlags) dlg.SetCheck(f.id, o.*f.field);
    dlg.SetCheck(kIdScale, o.scale);
    // A stored number outside 0 to 4 checks no button, as no control exists for it. The
    // double-click choice below is guarded in the same way.
    if (o.font >= 0 && o.font < kFontButtons) CheckFontButton(dlg, kIdFontFirst + o.font);
    if (o.dblclk >= 0 && o.dblclk <= 2) dlg.SetCheck(kIdDblclkFirst + o.dblclk, true);
    dlg.SetText(kIdViewer, Cut(o.viewer, kViewerChars));
    dlg.SetTextLimit(kIdViewer, kViewerChars);
    dlg.SetText(kIdMailaddr, o.mailaddr);
    dlg.SetTextLimit(kIdMailaddr, kMailChars);
    dlg.SetText(kIdRbp, std::to_string(static_cast<uint32_t>(o.rbp)));
    dlg.SetText(kIdSbp, std::to_string(static_cast<uint32_t>(o.sbp)));
    // The transfer log reads these two when it writes, so the file is
    // where they live.
    dlg.SetCheck(kIdDolog, IniReadInt(kConfigSection, "dolog", 1) != 0);
    dlg.SetText(kIdLogfile, ReadConfigString("logfile", "TARNWICK.LOG", kLogfileChars + 1));
    dlg.SetTextLimit(kIdLogfile, kLogfileChars);
}

void OnFontButton(gui::Dialog& dlg, OptionsWindow& window, int id) {
    // This must be tested before CheckFontButton checks the button, or it would never be true.
    // Pressing the custom button while it is already checked therefore does not open the chooser
    // again.
    const bool becomes_custom = id == kIdFontCustom && !dlg.IsChecked(kIdFontCustom);
    CheckFontButton(dlg, id);
    if (!becomes_custom) return;
    window.ChooseListFont(dlg);
    dlg.SetFocus(kIdFontCustom);
}

// Writes each value to g_options and to the settings file, so the running program and the next
// start agree. Texts and block sizes are brought within their limits first.
void OnSave(gui::Dialog& dlg) {
    ProgramOptions& o = g_options;
    for (const Flag& f : kFlags) {
        o.*f.field = dlg.IsChecked(f.id);
        WriteIntSetting(kConfigSection, f.key, o.*f.field);
    }
    // Needs the new verbose value, so it follows the loop that reads the check boxes.
    SetDebugMessages(o.verbose);
    o.viewer = Cut(dlg.GetText(kIdViewer), kViewerChars);
    WriteConfigString("VIEWER", o.viewer.c_str());
    o.mailaddr = Cut(dlg.GetText(kIdMailaddr), kMailChars);
    WriteConfigString("MAILADDR", o.mailaddr.c_str());
    // If no button is checked, o.font keeps its value and is written back unchanged.
    for (int i = 0; i < kFontButtons; ++i)
        if (dlg.IsChecked(kIdFontFirst + i)) o.font = i;
    WriteIntSetting(kConfigSection, "FONT", o.font);
    o.scale = dlg.IsChecked(kIdScale);
    WriteIntSetting(kConfigSection, "SCALE", o.scale);
    // The value counts from the first button: Transfer is 0, View is 1. Nothing is 2, which is
    // also the result when none of them is checked.
    o.dblclk = dlg.IsChecked(kIdDblclkFirst) ? 0 : dlg.IsChecked(kIdDblclkFirst + 1) ? 1 : 2;
    WriteIntSetting(kConfigSection, "DBLCLK", o.dblclk);
    o.rbp = BlockSize(dlg, kIdRbp);
    WriteIntSetting(kConfigSection, "RBP", o.rbp);
    o.sbp = BlockSize(dlg, kIdSbp);
    WriteIntSetting(kConfigSection, "SBP", o.sbp);
    // The log settings have no copy in g_options and go only to the file.
    WriteIntSetting(kConfigSection, "dolog", dlg.IsChecked(kIdDolog));
    WriteConfigString("logfile", Cut(dlg.GetText(kIdLogfile), kLogfileChars).c_str());
}

}  // namespace

int RunProgramOptionsDialog(OptionsWindow& window) {
    return gui::GetPlatform().RunModal("DLG_PROG_OPTIONS", TW_ProgOptionsMsgProc, &window);
}

bool TW_ProgOptionsMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg) {
    OptionsWindow& window = *static_cast<OptionsWindow*>(dlg.Param());
    switch (msg.kind) {
    case gui::DialogMsg::Init: OnInit(dlg); return true;
    case gui::DialogMsg::SetCursor: return ShowWaitCursorWhileBusy(dlg, window.Connection());
    case gui::DialogMsg::Command: break;
    default: return false;
    }
    // The font buttons have consecutive ids, 131 to 135, so one range test covers them before the
    // switch.
    if (msg.id >= kIdFontFirst && msg.id < kIdFontFirst + kFontButtons) {
        OnFontButton(dlg, window, msg.id);
        return true;
    }
    switch (msg.id) {
    case gui::kIdOk:
        // Saving must come before the dialog ends, because the fields are read from it.
        OnSave(dlg);
        dlg.End(1);
        return true;
    case gui::kIdCancel: dlg.End(0); return true;
    case kIdHelp: ShowHelp(266); return true;
    default: return false;
    }
}
