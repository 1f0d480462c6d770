#include "resources/dialog_template.h"

#include <algorithm>
#include <string>

namespace gui {

namespace {

// A function-local list, so registrations from other files' static
// initialisers find it built whatever their order.
std::vector<const DialogTemplate*>& Registry() {
    static std::vector<const DialogTemplate*> list;
    return list;
}

}  // namespace

DialogRegistration::DialogRegistration(const DialogTemplate& t) { Registry().push_back(&t); }

const DialogTemplate* FindDialogTemplate(std::string_view name) {
    for (const DialogTemplate* t : Registry())
        if (name == t->name) return t;
    return nullptr;
}

std::vector<const DialogTemplate*> AllDialogTemplates() {
    std::vector<const DialogTemplate*> out = Registry();
    std::sort(out.begin(), out.end(), [](const DialogTemplate* a, const DialogTemplate* b) {
        return std::string_view(a->name) < b->name;
    });
    return out;
}

}  // namespace gui
