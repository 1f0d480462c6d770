/*
 * Lets the user tie a file extension to a program, with a marker in the stored command for the
 * file name. Opening the dialog fills one list with the extensions that have a program and another
 * with the programs in use. Picking or typing an extension makes it the current one and shows its
 * program. OK stores the pair through WriteAssociation, and Cancel stores nothing. The current
 * extension is kept at file level, so it outlives the dialog and is there at the next opening.
 */
#include "config/associate_dialog.h"

#include <cstdio>
#include <string>
#include <strings.h>

#include "common/associations.h"
#include "common/help.h"
#include "common/text_helpers.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"

namespace {

enum : int {
    kIdExtension = 101,
    kIdProgram = 102,
    kIdBrowse = 103,
    kIdHelp = 9041,
};

constexpr int kHelpTopic = 530;
constexpr size_t kExtensionChars = 3;
constexpr size_t kProgramChars = 78;
constexpr size_t kBrowsePathChars = 155;

std::string g_current_extension;

// Limits text to a number of chars and returns shorter text unchanged. With the limit of 3 for
// extensions, "html" becomes "htm".
std::string Cut(std::string text, size_t chars) {
    if (text.size() > chars) text.resize(chars);
    return text;
}

std::string Lower(std::string text) {
    ToLowerText(text.data());
    return text;
}

bool HasEntryBeginningWith(gui::ListBox& list, const std::string& prefix) {
    for (int i = 0; i < list.GetCount(); ++i) {
        const std::string item = list.GetText(i);
        if (item.size() >= prefix.size() && strncasecmp(item.c_str(), prefix.c_str(), prefix.size()) == 0)
            return true;
    }
    return false;
}

// Must run on an open dialog. The extensions go into the list in lower case, and a key whose
// association is empty is left out.
void FillLists(gui::Dialog& dlg) {
    gui::ListBox* extensions = dlg.List(kIdExtension);
    gui::ListBox* programs = dlg.List(kIdProgram);
    if (!extensions || !programs) return;
    for (const std::string& key : AssociationKeys()) {
        const std::string value = ReadAssociation(key);
        if (value.empty()) continue;
        extensions->AddString(Lower(key));
        // Program paths keep their case: this file system tells them apart.
        const std::string program = value.substr(0, value.find(' '));
        // Several extensions may share a program, so a program that is already covered by an entry
        // is not added again.
        if (!HasEntryBeginningWith(*programs, program)) programs->AddString(program);
    }
}

// Remembers the extension before the program field is refreshed, so the field shows the program
// for the current extension, replacing whatever stood there.
void UseExtension(gui::Dialog& dlg, const std::string& extension) {
    g_current_extension = extension;
    dlg.SetText(kIdProgram, ReadAssociation(extension));
}

// The program text with the file-name marker: "^." and the extension
// appended when it has no "^", or put in place of everything from the "^"
// on when the extension does not occur in it (letters compared exactly).
std::string WithMarker(std::string program, const std::string& extension) {
    // With extension "txt", "/usr/bin/less" becomes "/usr/bin/less ^.txt", and "/usr/bin/less
    // ^.doc" becomes "/usr/bin/less ^.txt". A command that has a "^" and already contains "txt" is
    // returned as it is.
    const size_t caret = program.find('^');
    if (caret == std::string::npos) return program + " ^." + extension;
    if (!FindText(program.c_str(), extension.c_str()))
        program.replace(caret, std::string::npos, "^." + extension);
    return program;
}

void OnOk(gui::Dialog& dlg) {
    const std::string extension = Cut(dlg.GetText(kIdExtension), kExtensionChars);
    const std::string program = Cut(dlg.GetText(kIdProgram), kProgramChars);
    // Both fields are needed for an association. With either one empty the dialog closes with 0,
    // as after Cancel, and nothing is written.
    if (extension.empty() || program.empty()) {
        dlg.End(0);
        return;
    }
    // The marker is added after the program text was cut, so the limit of 78 does not count it and
    // cannot cut it off.
    WriteAssociation(extension, WithMarker(program, extension));
    dlg.End(1);
}

void OnCommand(gui::Dialog& dlg, int id, int code) {
    switch (id) {
    case kIdExtension:
        // A typed extension counts once the field loses the focus, and it is cut as OnOk cuts it.
        // A picked one comes from the list entry itself.
        if (code == gui::kKillFocus) {
            UseExtension(dlg, Cut(dlg.GetText(kIdExtension), kExtensionChars));
        } else if (code == gui::kSelChange) {
            gui::ListBox* list = dlg.List(kIdExtension);
            if (list && list->GetCurSel() >= 0) UseExtension(dlg, list->GetText(list->GetCurSel()));
        }
        break;
    case gui::kIdOk: OnOk(dlg); break;
    case gui::kIdCancel: dlg.End(0); break;
    case kIdBrowse: BrowseForProgram(dlg); break;
    case kIdHelp: ShowHelp(kHelpTopic); break;
    default: break;
    }
}

}  // namespace

bool TW_AssociateMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg) {
    switch (msg.kind) {
    case gui::DialogMsg::Init:
        CenterOnMainWindow(dlg);
        dlg.SetText(kIdExtension, g_current_extension);
        FillLists(dlg);
        return true;
    case gui::DialogMsg::Command: OnCommand(dlg, msg.id, msg.code); return true;
    case gui::DialogMsg::Key:
        if (msg.key == gui::kKeyF1 || msg.key == gui::kKeyF2) {
            ShowHelp(kHelpTopic);
            return true;
        }
        return false;
    default: return false;
    }
}

void BrowseForProgram(gui::Dialog& dlg) {
    // Programs here carry no extension that a pattern could pick out, so
    // the first filter shows the files one may run.
    const std::vector<gui::FileFilter> filters = {
        {"Programs", "*", true},
        {"All Files (*.*)", "*"},
    };
    std::string path;
    // When no file is chosen the program field keeps its text.
    if (!gui::GetPlatform().OpenFileDialog("Browse", "/usr/bin", filters, path)) return;
    dlg.SetText(kIdProgram, Cut(path, kBrowsePathChars));
}

int RunAssociateDialog(std::string_view extension) {
    // An empty argument leaves the extension of the last use in place. A given one is copied, at
    // most 69 chars of it, before the dialog opens, because Init reads it from there.
    if (!extension.empty()) g_current_extension = std::string(extension.substr(0, 69));
    return gui::GetPlatform().RunModal("DLG_ASSOCIATE", TW_AssociateMsgProc, nullptr);
}
