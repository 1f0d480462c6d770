/*
 * Keeps the transfer type and the automatic flag in g_options and sets the three controls' marks
 * from them.
 */
#include "ui/mode_controls.h"

#include "common/program_options.h"
#include "ui/control_table.h"

void ChooseTransferMode(int id) {
    switch (id) {
    case kIdAscii:
        g_options.mode = 'A';
        g_options.amode = false;
        break;
    case kIdBinary:
        g_options.mode = 'I';
        g_options.amode = false;
        break;
    // Auto only toggles its flag; the type stays, so ASCII or Binary remains marked beside it.
    case kIdAuto: g_options.amode = !g_options.amode; break;
    }
}

void TakeAutomaticType(char chosen) {
    if (g_options.amode) g_options.mode = chosen;
}

void RefreshModeControls(gui::Controls& w) {
    w.SetCheck(kIdAscii, g_options.mode == 'A');
    // L8 is a binary type too; it has no button of its own.
    w.SetCheck(kIdBinary, g_options.mode == 'I' || g_options.mode == 'L');
    w.SetCheck(kIdAuto, g_options.amode);
}
