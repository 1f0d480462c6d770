#include "listing/path_box.h"

#include <string>

#include "common/text_helpers.h"

namespace {

bool SameText(const std::string& a, std::string_view b, bool ignore_case) {
    return ignore_case ? SameIgnoringCase(a, b) : a == b;
}

}  // namespace

void ShowPath(gui::Controls& controls, int path_box, std::string_view text, bool ignore_case) {
    gui::ListBox* box = controls.List(path_box);
    if (!box) return;
    if (text.empty()) {
        if (box->GetCount() > 0) box->SetCurSel(0);
        return;
    }
    // The equal item is the first one that begins with the text: any other
    // sorts after it.
    int found = -1;
    for (int i = 0, n = box->GetCount(); i < n && found < 0; ++i) {
        if (SameText(box->GetText(i), text, ignore_case)) found = i;
    }
    if (found < 0) found = box->AddString(text);
    box->SetCurSel(found);
}
