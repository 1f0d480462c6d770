#include "listing/remote_directory.h"

#include <cstring>

char g_remote_dir[kRemoteDirectoryChars + 1] = "";

namespace {

RemoteListing g_remote_listing;

}  // namespace

RemoteListing& CurrentRemoteListing() { return g_remote_listing; }

void SetRemoteDirectory(std::string_view text) {
    size_t n = text.size() < kRemoteDirectoryChars ? text.size() : kRemoteDirectoryChars;
    std::memcpy(g_remote_dir, text.data(), n);
    g_remote_dir[n] = '\0';
}

char* AfterRemoteDirectory(char* text) {
    size_t n = std::strlen(g_remote_dir);
    return std::strncmp(text, g_remote_dir, n) == 0 ? text + n : nullptr;
}
