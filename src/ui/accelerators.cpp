#include "ui/accelerators.h"

#include "platform/gui/codes.h"

namespace {

struct AltKey {
    char letter;
    int command;
};

constexpr AltKey kAltKeys[] = {
    {'A', 9037}, {'C', 9000}, {'H', 9041}, {'L', 9047}, {'N', 9033}, {'O', 5130},
    {'R', 940},  {'S', 939},  {'X', 9042},
};

}  // namespace

int AcceleratorCommand(int character, int key, unsigned modifiers)
{
    if (modifiers & gui::kModAlt) {
        if (modifiers != gui::kModAlt)
            return 0;
        for (const AltKey& a : kAltKeys) {
            if (key == a.letter)
                return a.command;
        }
        return 0;
    }
    if (character == '<')
        return 940;
    if (character == '>')
        return 939;
    return 0;
}
