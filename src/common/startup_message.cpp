#include "common/startup_message.h"

#include <cstdio>

#include "common/program_options.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"

void ShowStartupMessage(const char* text) {
    // The command-line tools run without a user interface, and a script's
    // transfer without a display has nobody to click OK.
    if (!gui::HasPlatform() || g_options.unattended) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, text);
        return;
    }
    gui::GetPlatform().MessageBox(text, kProgramName, gui::kMbOk);
}
