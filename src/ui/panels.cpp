/*
 * Gathers each side's control ids, mask and shared layout value into the Panels that the panel
 * commands work on.
 */
#include "ui/panels.h"

#include "ui/control_table.h"
#include "ui/file_masks.h"
#include "ui/layout.h"

Panels MainPanels(gui::Window& w) {
    Panels p;
    p.local = Panel{&w, kIdLocalPath, kIdLocalDirs, kIdLocalFiles, g_layout.u, g_local_mask};
    p.remote = Panel{&w, kIdRemotePath, kIdRemoteDirs, kIdRemoteFiles, g_layout.u, g_remote_mask};
    return p;
}
