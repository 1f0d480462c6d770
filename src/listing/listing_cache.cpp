#include "listing/listing_cache.h"

#include <strings.h>
#include <unistd.h>

#include <cstring>

#include "listing/vos_section.h"
#include "platform/fs/run_temp_folder.h"
#include "session/session_temp_files.h"

namespace {

struct CacheEntry {
    std::string directory;
    std::string file;
};

// Oldest first; a found entry keeps its place, so the one dropped is always
// the one made earliest.
std::vector<CacheEntry> g_cache;

void DeleteEntryFile(const CacheEntry& e) {
    // A name of three characters or fewer is no file this cache made.
    if (e.file.size() > 3) ::unlink(e.file.c_str());
}

}  // namespace

int LookupListing(const char* directory, bool ignore_case) {
    ResetVosSection();
    if (std::strcmp(directory, "undecipherable") != 0) {
        for (size_t i = 0; i < g_cache.size(); ++i) {
            const char* cached = g_cache[i].directory.c_str();
            if ((ignore_case ? ::strcasecmp(cached, directory) : std::strcmp(cached, directory)) == 0) {
                g_listing_file = g_cache[i].file;
                return static_cast<int>(i);
            }
        }
    }
    if (g_cache.size() >= kListingCacheEntries) {
        DeleteEntryFile(g_cache.front());
        g_cache.erase(g_cache.begin());
    }
    g_listing_file = fs::MakeRunTempFile("DIR");
    g_cache.push_back({directory, g_listing_file});
    return kNewListingEntry;
}

void FreeListingCache(const Panel* remote) {
    for (const CacheEntry& e : g_cache) DeleteEntryFile(e);
    g_cache.clear();
    if (remote) {
        if (gui::ListBox* box = remote->List(remote->path_box)) box->ResetContent();
        // The box's field keeps its text through an emptied history; a path
        // left there would name a directory of the closed session.
        if (remote->controls) remote->controls->SetText(remote->path_box, "");
    }
}

std::vector<std::string> ListingCacheDirectories() {
    std::vector<std::string> dirs;
    dirs.reserve(g_cache.size());
    for (const CacheEntry& e : g_cache) dirs.push_back(e.directory);
    return dirs;
}

std::string ListingCacheFile(int position) {
    return position >= 0 && position < static_cast<int>(g_cache.size()) ? g_cache[position].file : "";
}
