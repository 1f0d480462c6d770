/*
 * Edits the list of extensions in a list box and writes it back only on Exit. Init loads the
 * stored list into the box, and Add and Delete change just the box. Exit hands the box to
 * SaveExtensionList, whereas Cancel closes without saving, which drops the changes. The list box
 * is thus the only working copy while the dialog is open.
 */
#include "config/extensions_dialog.h"

#include <strings.h>

#include "common/ascii_extensions.h"
#include "common/help.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"

namespace {

enum : int {
    kIdEntry = 101,
    kIdList = 102,
    kIdAdd = 103,
    kIdDelete = 104,
    kIdExit = gui::kIdOk,
    kIdHelp = 9041,
};

constexpr int kHelpTopic = 265;
constexpr int kEntryChars = 9;

// The first entry that begins with prefix, without regard to case; -1.
int FindPrefix(gui::ListBox& list, const std::string& prefix) {
    for (int i = 0; i < list.GetCount(); ++i) {
        const std::string item = list.GetText(i);
        if (item.size() >= prefix.size() && strncasecmp(item.c_str(), prefix.c_str(), prefix.size()) == 0)
            return i;
    }
    return -1;
}

// Cuts the entry to 9 chars, the same limit that Init sets on the field, so Add and Delete work on
// the same text.
std::string EntryText(gui::Dialog& dlg) {
    std::string text = dlg.GetText(kIdEntry);
    if (text.size() > kEntryChars) text.resize(kEntryChars);
    return text;
}

void OnCommand(gui::Dialog& dlg, gui::ListBox& list, int id, int code) {
    switch (id) {
    case kIdAdd: {
        const std::string text = EntryText(dlg);
        // A new entry needs at least two chars, and none of the present entries may begin with it:
        // with "text" in the list, "TEXT" and "tex" are not added.
        if (text.size() >= 2 && FindPrefix(list, text) < 0) list.AddString(text);
        break;
    }
    case kIdDelete: {
        const int at = FindPrefix(list, EntryText(dlg));
        if (at >= 0) list.DeleteString(at);
        break;
    }
    case kIdList:
        // Picking an entry copies it into the field that Delete reads and moves the focus to
        // Delete, so the picked entry can be removed at once.
        if (code == gui::kSelChange && list.GetCurSel() >= 0) {
            dlg.SetText(kIdEntry, list.GetText(list.GetCurSel()));
            dlg.SetFocus(kIdDelete);
        }
        break;
    case kIdExit:
        SaveExtensionList(list);
        dlg.End(1);
        break;
    case gui::kIdCancel: dlg.End(0); break;
    case kIdHelp: ShowHelp(kHelpTopic); break;
    default: break;
    }
}

}  // namespace

bool TW_ExtensionsMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg) {
    // Each message needs the list box. Without it the message is reported as unhandled.
    gui::ListBox* list = dlg.List(kIdList);
    if (!list) return false;
    switch (msg.kind) {
    case gui::DialogMsg::Init:
        CenterOnMainWindow(dlg);
        dlg.SetTextLimit(kIdEntry, kEntryChars);
        LoadExtensionList(*list);
        return true;
    case gui::DialogMsg::Command: OnCommand(dlg, *list, msg.id, msg.code); return true;
    case gui::DialogMsg::Key:
        if (msg.key == gui::kKeyF1) {
            ShowHelp(kHelpTopic);
            return true;
        }
        return false;
    default: return false;
    }
}

int RunExtensionsDialog() {
    return gui::GetPlatform().RunModal("DLG_EXTENSIONS", TW_ExtensionsMsgProc, nullptr);
}
