/*
 * Runs the dialog that leads to the other option dialogs and stores the window placement and the
 * current directories. The window passed to RunOptionsDialog travels as the dialog's parameter,
 * and the message procedure gets the session and the splitter positions from it. The two store
 * buttons write to the settings at once. Changes to the program options come back through the
 * shared g_options, which is compared before and after to decide whether the window needs a new
 * layout.
 */
#include "config/options_dialog.h"

#include <cstdio>
#include <string>

#include "config/associate_dialog.h"
#include "config/extensions_dialog.h"
#include "common/ini_file.h"
#include "common/program_options.h"
#include "config/program_options_dialog.h"
#include "config/session_options_dialog.h"
#include "common/settings.h"
#include "config/options_dialog_frame.h"
#include "listing/remote_directory.h"
#include "platform/fs/known_folders.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"
#include "session/session.h"
#include "common/help.h"

namespace {

enum : int {
    kIdSaveWindowPlace = 128,
    kIdExtensions = 129,
    kIdAssociations = 130,
    kIdSaveDirNames = 911,
    kIdProgramOptions = 915,
    kIdSessionOptions = 917,
    kIdHelp = 9041,
};

template <size_t N>
void CopyCut(char (&field)[N], const std::string& text) {
    // Text that does not fit is cut to N - 1 chars, and the field is terminated in either case.
    std::snprintf(field, N, "%s", text.c_str());
}

void SaveWindowPlacement(const OptionsWindow& window) {
    gui::Window* main = gui::GetPlatform().MainWindow();
    if (!main) return;
    // A maximized window stores only that fact. LOC keeps the last normal placement, which the
    // maximized rectangle would otherwise overwrite.
    if (main->State() == gui::ShowState::Maximized) {
        g_options.maximize = true;
        WriteConfigString("MAXIMIZE", "1");
        return;
    }
    gui::Rect r = main->WindowRect();
    gui::Point split = window.Splitters();
    char loc[80];
    // The order is x, y, width, height and the two splitters, for example "10,20,800,600,200,300".
    // The values are written as unsigned, so an x of -5 becomes 4294967291.
    std::snprintf(loc, sizeof loc, "%u,%u,%u,%u,%u,%u", static_cast<unsigned>(r.x),
                  static_cast<unsigned>(r.y), static_cast<unsigned>(r.width), static_cast<unsigned>(r.height),
                  static_cast<unsigned>(split.x), static_cast<unsigned>(split.y));
    g_options.maximize = false;
    g_options.loc = loc;
    WriteConfigString("MAXIMIZE", nullptr);
    WriteConfigString("LOC", loc);
}

void SaveDirNames(Session& session) {
    // Without a connection there is no current remote directory to store, so nothing changes.
    if (!session.state.connected) return;
    SessionProfile& live = session.profile;
    // The live profile takes them too, so that a later save of the whole
    // profile keeps what was stored here.
    CopyCut(live.remote_dir, session.remote_dir);
    CopyCut(live.local_dir, CurrentDirectory());
    // The profile's name is the section that both directories go into, next to its other keys.
    IniWriteString(live.name, "DIR", session.remote_dir);
    IniWriteString(live.name, "LOCDIR", live.local_dir);
}

void RunProgramOptions(gui::Dialog& dlg, OptionsWindow& window) {
    // The old values must be taken before the dialog runs, because its OK writes the new ones
    // straight into g_options. The layout is redone only if one of the two differs.
    const bool layout = g_options.layout, bontop = g_options.bontop;
    if (RunProgramOptionsDialog(window) == 1 && (layout != g_options.layout || bontop != g_options.bontop))
        window.Relayout();
    dlg.SetFocus(gui::kIdOk);
}

}  // namespace

int RunOptionsDialog(OptionsWindow& window) {
    return gui::GetPlatform().RunModal("DLG_OPTIONS", TW_OptionsMsgProc, &window);
}

bool TW_OptionsMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg) {
    OptionsWindow& window = *static_cast<OptionsWindow*>(dlg.Param());
    switch (msg.kind) {
    case gui::DialogMsg::Init:
        MoveToTemplatePosition(dlg, "DLG_OPTIONS");
        // The state is read once, when the dialog opens. SaveDirNames tests it again when the
        // button is pressed.
        dlg.Enable(kIdSaveDirNames, window.Connection().state.connected);
        return true;
    case gui::DialogMsg::SetCursor: return ShowWaitCursorWhileBusy(dlg, window.Connection());
    case gui::DialogMsg::Command: break;
    default: return false;
    }
    switch (msg.id) {
    case kIdProgramOptions: RunProgramOptions(dlg, window); return true;
    case kIdSessionOptions: RunSessionOptionsDialog(window); return true;
    case kIdExtensions: RunExtensionsDialog(); return true;
    case kIdAssociations: RunAssociateDialog(); return true;
    case kIdSaveDirNames: SaveDirNames(window.Connection()); return true;
    case kIdSaveWindowPlace: SaveWindowPlacement(window); return true;
    case kIdHelp: ShowHelp(260); return true;
    case gui::kIdOk:
    // Both buttons only close the dialog. What the store buttons wrote stays written after Cancel.
    case gui::kIdCancel: dlg.End(1); return true;
    default: return false;
    }
}
