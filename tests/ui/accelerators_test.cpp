/*
 * Runs a table of key presses through AcceleratorCommand and compares the command number that
 * comes back. Each row becomes a test of its own, named after its modifiers, key and result, so a
 * failure names the combination. A result of 0 stands for a press that has no command.
 */
#include "ui/accelerators.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gui/codes.h"

namespace {

// A row gives either a typed character or a key code, with 0 for the one not used; the plain 's'
// row sets both.
struct KeyCase {
    int character;
    int key;
    unsigned modifiers;
    int command;
};

class AcceleratorTest : public testing::TestWithParam<KeyCase> {};

TEST_P(AcceleratorTest, MapsTheKeyToItsCommand) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(AcceleratorCommand(c.character, c.key, c.modifiers), c.command);
}

using gui::kModAlt;
using gui::kModCtrl;
using gui::kModShift;

// '<' gives 940 with or without Shift, while letters need Alt and nothing else: Alt+S gives 939,
// but S alone and Ctrl+Alt+S give 0.
INSTANTIATE_TEST_SUITE_P(Table, AcceleratorTest,
                         testing::Values(KeyCase{'<', 0, kModShift, 940}, KeyCase{'>', 0, kModShift, 939},
                                         KeyCase{'<', 0, 0, 940}, KeyCase{0, 'A', kModAlt, 9037},
                                         KeyCase{0, 'C', kModAlt, 9000}, KeyCase{0, 'H', kModAlt, 9041},
                                         KeyCase{0, 'L', kModAlt, 9047}, KeyCase{0, 'N', kModAlt, 9033},
                                         KeyCase{0, 'O', kModAlt, 5130}, KeyCase{0, 'R', kModAlt, 940},
                                         KeyCase{0, 'S', kModAlt, 939}, KeyCase{0, 'X', kModAlt, 9042},
                                         KeyCase{'s', 'S', 0, 0}, KeyCase{0, 'S', kModAlt | kModCtrl, 0},
                                         KeyCase{0, 'B', kModAlt, 0}),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and requires them to be unique, so '<' and '>' are spelled
                             // out. The first row becomes "ShiftLess_gives_940" and the plain 's'
                             // row "Char_sKeyS_gives_0".
                             const KeyCase& c = info.param;
                             std::string name;
                             if (c.modifiers & kModAlt) name += "Alt";
                             if (c.modifiers & kModCtrl) name += "Ctrl";
                             if (c.modifiers & kModShift) name += "Shift";
                             if (c.character == '<')
                                 name += "Less";
                             else if (c.character == '>')
                                 name += "Greater";
                             else if (c.character)
                                 name += std::string("Char_") + char(c.character);
                             if (c.key) name += std::string("Key") + char(c.key);
                             return name + "_gives_" + std::to_string(c.command);
                         });

}  // namespace
