/*
 * Keeps both masks as own copies, so a field's text may go away after the call.
 */
#include "ui/file_masks.h"

std::string g_local_mask = "*.*";
std::string g_remote_mask;

void SetLocalMask(std::string_view field) {
    g_local_mask = field.empty() ? "*.*" : std::string(field.substr(0, 12));
}

void SetRemoteMask(std::string_view field) { g_remote_mask = std::string(field.substr(0, 19)); }
