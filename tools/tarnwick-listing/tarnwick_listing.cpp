// Parses fetched listings as the program does and prints the two remote
// lists, for support and for tests.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/message_log.h"
#include "common/program_options.h"
#include "listing/parse_listing.h"
#include "listing/remote_directory.h"
#include "platform/gui/memory/memory_list_box.h"
#include "session/session.h"

namespace {

// Collects the options and file names, then runs each file through ParseListing into one shared
// pair of lists, printed at the end as tab-separated lines marked D or F. Parsing starts after the
// whole command line is read, so an option also applies to files named before it. The exit status
// is 1 if a parse failed and 2 for bad usage.
const char kUsage[] =
    "usage: tarnwick-listing [--type CODE] [--longdir] [--vlink N] [--cwd DIR] [--uid UID] FILE...\n";

// The program's own messages go to standard error.
class StderrOutlet : public LogWindowOutlet {
public:
    void AppendMessages(const std::vector<std::string>& texts) override {
        for (const std::string& text : texts) std::fprintf(stderr, "%s\n", text.c_str());
    }
};

bool ParseNumber(const char* text, int& value) {
    char* end = nullptr;
    long n = std::strtol(text, &end, 10);
    // An empty string leaves end at the terminator just as a full parse does, so it needs its own
    // test. "12x" stops at the x and is refused, with value left untouched.
    if (!*text || *end) return false;
    value = static_cast<int>(n);
    return true;
}

void PrintList(const gui::memory::MemoryListBox& list, char kind) {
    for (const std::string& item : list.Items()) {
        std::fputc(kind, stdout);
        std::fputc('\t', stdout);
        // Written by length, so a zero byte inside an item does not cut it short.
        std::fwrite(item.data(), 1, item.size(), stdout);
        std::fputc('\n', stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Session session;
    session.profile.host_type = 6000;
    g_options.longdir = false;
    g_options.vlink = 1;
    std::vector<const char*> files;
    bool usable = true;
    for (int i = 1; i < argc && usable; ++i) {
        std::string_view arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--longdir") {
            g_options.longdir = true;
            continue;
        }
        // A lone "-" is taken as a file name.
        if (arg.size() < 2 || arg[0] != '-') {
            files.push_back(argv[i]);
            continue;
        }
        // Steps over the option's value, so the loop does not read it as a file name.
        ++i;
        if (!value)
            usable = false;
        else if (arg == "--type")
            usable = ParseNumber(value, session.profile.host_type);
        else if (arg == "--vlink")
            usable = ParseNumber(value, g_options.vlink);
        else if (arg == "--cwd")
            SetRemoteDirectory(session, value);
        else if (arg == "--uid")
            std::snprintf(session.profile.user, sizeof session.profile.user, "%s", value);
        else
            usable = false;
    }
    if (!usable || files.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    StderrOutlet outlet;
    SetLogWindowOutlet(&outlet);
    gui::memory::MemoryListBox dirs(true);
    gui::memory::MemoryListBox files_list(false);
    RemoteLists lists{&dirs, &files_list, 8};
    RemoteListing listing;
    int status = 0;
    for (const char* file : files) {
        // Keeps the section reached in one file from carrying over into the next.
        session.vos_section = VosSection::kNone;
        if (!ParseListing(session, file, lists, listing)) status = 1;
    }
    // Detached before outlet, a local, goes out of scope.
    SetLogWindowOutlet(nullptr);
    PrintList(dirs, 'D');
    PrintList(files_list, 'F');
    return status;
}
