// The listing parser on any listing, under every host type's rule. The first
// byte chooses the host type, the second the options that change the
// parse (LONGDIR, VLINK); the rest is the listing.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/program_options.h"
#include "listing/parse_listing.h"
#include "platform/gui/memory/memory_list_box.h"
#include "session/host_types.h"
#include "session/session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    constexpr int kTypes = kHostTypeLast - kHostTypeFirst + 1;
    Session session;
    session.profile.host_type = kHostTypeFirst + data[0] % kTypes;
    g_options.longdir = data[1] & 1;
    g_options.vlink = (data[1] >> 1) & 1;
    std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    std::FILE* file = fmemopen(text.data(), text.size(), "r");
    if (!file) return 0;
    gui::memory::MemoryListBox dirs(true);
    gui::memory::MemoryListBox files(false);
    RemoteListing listing;
    ParseListingStream(session, file, RemoteLists{&dirs, &files, 8}, listing);
    std::fclose(file);
    return 0;
}
