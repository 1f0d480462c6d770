/*
 * Points the session at the listing file of a directory, reusing the one made on an earlier visit
 * or creating a new one. Session::cache is kept in order of creation and owns the temporary files:
 * an entry that is dropped has its file deleted first, while its path is still known.
 * LookupListing sets listing_file and listing_machine together, so the file is read in the form it
 * was stored in.
 */
#include "listing/listing_cache.h"

#include <strings.h>
#include <unistd.h>

#include <cstring>

#include "common/vos_section.h"
#include "platform/fs/run_temp_folder.h"
#include "session/session.h"
#include "session/session_temp_files.h"

namespace {

void DeleteEntryFile(const CachedListing& e) {
    // A name of three characters or fewer is no file this cache made.
    if (e.file.size() > 3) ::unlink(e.file.c_str());
}

}  // namespace

int LookupListing(Session& session, const char* directory, bool ignore_case) {
    session.vos_section = VosSection::kNone;
    // This name skips the search, so each call with it makes a fresh entry.
    if (std::strcmp(directory, "undecipherable") != 0) {
        for (size_t i = 0; i < session.cache.size(); ++i) {
            const char* cached = session.cache[i].directory.c_str();
            if ((ignore_case ? ::strcasecmp(cached, directory) : std::strcmp(cached, directory)) == 0) {
                session.listing_file = session.cache[i].file;
                session.listing_machine = session.cache[i].machine;
                // A hit does not move the entry, so the one dropped later is the oldest made, not
                // the least recently used.
                return static_cast<int>(i);
            }
        }
    }
    if (session.cache.size() >= kListingCacheEntries) {
        DeleteEntryFile(session.cache.front());
        // Erasing the front shifts the other entries down by one, so positions returned earlier no
        // longer match.
        session.cache.erase(session.cache.begin());
    }
    session.listing_file = fs::MakeRunTempFile("DIR");
    session.listing_machine = false;
    session.cache.push_back({directory, session.listing_file});
    // Positions run from 0 to 18, so 99 cannot be mistaken for one.
    return kNewListingEntry;
}

void FreeListingCache(Session& session, const Panel* remote) {
    for (const CachedListing& e : session.cache) DeleteEntryFile(e);
    session.cache.clear();
    if (remote) {
        if (gui::ListBox* box = remote->List(remote->path_box)) box->ResetContent();
        // The box's field keeps its text through an emptied history; a path
        // left there would name a directory of the closed session.
        if (remote->controls) remote->controls->SetText(remote->path_box, "");
    }
}

std::vector<std::string> ListingCacheDirectories(const Session& session) {
    std::vector<std::string> dirs;
    dirs.reserve(session.cache.size());
    for (const CachedListing& e : session.cache) dirs.push_back(e.directory);
    return dirs;
}

std::string ListingCacheFile(const Session& session, int position) {
    return position >= 0 && position < static_cast<int>(session.cache.size()) ? session.cache[position].file
                                                                              : "";
}
