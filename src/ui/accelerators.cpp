/*
 * Maps a key press to a command number: with Alt held, the key code is looked up in a table of
 * letters; otherwise the typed character decides.
 */
#include "ui/accelerators.h"

#include "platform/gui/codes.h"
#include "ui/command_ids.h"

namespace {

struct AltKey {
    char letter;
    int command;
};

constexpr AltKey kAltKeys[] = {
    {'A', kIdAbout32Bit}, {'C', kIdConnect}, {'H', kIdInfo}, {'L', kIdShowLog}, {'N', kIdCancelButton},
    {'O', kIdFixIt},      {'R', kIdReceive}, {'S', kIdSend}, {'X', kIdQuit},
};

}  // namespace

int AcceleratorCommand(int character, int key, unsigned modifiers) {
    if (modifiers & gui::kModAlt) {
        // Alt must be the only modifier: together with another one it gives 0, even for a letter
        // in the table.
        if (modifiers != gui::kModAlt) return 0;
        for (const AltKey& a : kAltKeys) {
            if (key == a.letter) return a.command;
        }
        return 0;
    }
    if (character == '<') return kIdReceive;
    if (character == '>') return kIdSend;
    return 0;
}
