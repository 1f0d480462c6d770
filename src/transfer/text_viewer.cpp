/*
 * Splits the viewer command into words before adding the path, so spaces in the path cannot break
 * it, and turns to the window platform when no command is set or started.
 */
#include "transfer/text_viewer.h"

#include "common/program_options.h"
#include "platform/gui/platform.h"
#include "platform/process/command_words.h"
#include "platform/process/start_process.h"

void ShowInTextViewer(const std::string& path, std::string_view title) {
    if (!g_options.viewer.empty()) {
        std::vector<std::string> words = process::SplitCommandWords(g_options.viewer);
        words.push_back(process::FileArgument(path));
        if (process::StartDetachedProcess(words)) return;
    }
    if (gui::HasPlatform())
        gui::GetPlatform().ViewTextFile(path, title.empty() ? std::string_view(path) : title);
}
