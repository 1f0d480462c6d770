#include "transfer/launch_file.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "common/associations.h"
#include "common/program_options.h"
#include "platform/gui/codes.h"
#include "platform/process/command_words.h"
#include "platform/process/start_process.h"
#include "session/engine_questions.h"

namespace {

bool IsProgramExtension(const std::string& extension) {
    for (const char* e : {"exe", "com", "bat", "pif"})
        if (strcasecmp(extension.c_str(), e) == 0) return true;
    return false;
}

void RunProgramFile(const char* name, bool from_host) {
    if (from_host) {
        char text[400];
        std::snprintf(text, sizeof text, "%s was fetched from the host.\nRun it as a program?", name);
        if (Questions().MessageBox(text, kProgramName,
                                   gui::kMbYesNo | gui::kMbIconQuestion | gui::kMbDefButton2) != gui::kIdYes)
            return;
    }
    // A bare name means the file here, not a program of that name in PATH.
    std::string path = std::strchr(name, '/') ? name : std::string("./") + name;
    process::StartDetachedProcess({path});
}

// The association's words with the file name in place of the "^" part:
// glued to the word the "^" ends, or a word of its own. The name itself is
// never split.
std::vector<std::string> AssociatedCommand(const std::string& value, const char* name) {
    const size_t caret = value.find('^');
    const std::string head = value.substr(0, caret);
    std::vector<std::string> words = process::SplitCommandWords(head);
    const bool glued = caret != std::string::npos && caret > 0 && !words.empty() && head.back() != ' ' &&
                       head.back() != '\t';
    if (glued)
        words.back() += name;
    else
        words.emplace_back(process::FileArgument(name));
    return words;
}

}  // namespace

void LaunchFile(gui::Window* owner, const char* name, bool from_host) {
    const char* base = std::strrchr(name, '/');
    base = base ? base + 1 : name;
    const char* dot = std::strchr(base, '.');
    if (!dot || !dot[1]) return;
    const std::string extension = dot + 1;

    if (IsProgramExtension(extension)) {
        RunProgramFile(name, from_host);
        return;
    }

    std::string value = ReadAssociation(extension);
    if (value.empty()) {
        if (Questions().AskAssociation(extension) != 1) return;
        value = ReadAssociation(extension);
        if (value.empty()) return;
    }
    process::StartDetachedProcess(AssociatedCommand(value, name));
}
