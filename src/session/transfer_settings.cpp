/*
 * Copies the program options into a settings value, and rings the bell when such a value asks.
 */
#include "session/transfer_settings.h"

#include "common/program_options.h"
#include "session/engine_reports.h"

TransferSettings OptionTransferSettings() {
    // Positional: the order must match the fields of TransferSettings.
    return {g_options.bell, g_options.hash, g_options.amode, g_options.stou, g_options.unattended, false};
}

void RingTransferBell(const TransferSettings& settings) {
    if (settings.bell) Reports().Bell();
}
