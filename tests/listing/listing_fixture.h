#pragma once
// Runs the listing parser on a listing text and returns the entries it
// read as the remote lists show them, in the listing tool's form:
// "D\titem" for each directory item except the "..", then "F\tentry" for
// each file entry as the formatter makes it.

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/program_options.h"
#include "listing/entry_format.h"
#include "listing/listing_rules.h"
#include "listing/parse_listing.h"
#include "listing/remote_directory.h"
#include "platform/gui/memory/memory_list_box.h"
#include "session/session.h"

struct ListingSettings {
    int host_type = 6010;
    bool longdir = true;
    int vlink = 1;
    const char* cwd = "";
    const char* uid = "";
};

inline void ApplyListingSettings(Session& session, const ListingSettings& settings) {
    session.profile.host_type = settings.host_type;
    g_options.longdir = settings.longdir;
    g_options.vlink = settings.vlink;
    SetRemoteDirectory(session, settings.cwd);
    std::snprintf(session.profile.user, sizeof session.profile.user, "%s", settings.uid);
}

inline std::vector<std::string> ListedItems(const gui::memory::MemoryListBox& dirs,
                                            const gui::memory::MemoryListBox& files) {
    std::vector<std::string> items;
    bool dotdot_seen = false;
    for (const std::string& d : dirs.Items()) {
        if (d == ".." && !dotdot_seen) {
            dotdot_seen = true;
            continue;
        }
        items.push_back("D\t" + d);
    }
    for (const std::string& f : files.Items()) items.push_back("F\t" + f);
    return items;
}

// Parses into the given lists without resetting the VOS section.
inline void ParseText(Session& session, const std::string& text, gui::memory::MemoryListBox& dirs,
                      gui::memory::MemoryListBox& files) {
    std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    RemoteLists lists{&dirs, &files, 4};
    RemoteListing listing;
    ParseListingStream(session, f, lists, listing);
    std::fclose(f);
}

// The entries of a listing as the lists show them: the directory names in
// the directory list's order, the file entries through the formatter.
inline std::vector<std::string> FormattedItems(const RemoteListing& listing) {
    std::vector<std::string> dirs;
    for (size_t i = 0; i < listing.DirectoryCount(); ++i) dirs.emplace_back(listing.Directory(i).name);
    std::stable_sort(dirs.begin(), dirs.end(), gui::ListLess);
    std::vector<std::string> items;
    for (const std::string& d : dirs) items.push_back("D\t" + d);
    EntryTexts texts;
    for (size_t i = 0; i < listing.FileCount(); ++i)
        items.push_back("F\t" + std::string(FormatEntry(listing, i, g_options.longdir, texts)));
    return items;
}

// One fetched listing, parsed from the start of a section-less state on a
// session of its own.
inline std::vector<std::string> ParseWith(const ListingSettings& settings, const std::string& text) {
    Session session;
    ApplyListingSettings(session, settings);
    if (text.empty()) return {};
    std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    RemoteListing listing;
    ReadRemoteListing(session, f, listing);
    std::fclose(f);
    return FormattedItems(listing);
}

using Items = std::vector<std::string>;

// A table row: one listing line (or a few) and what it yields.
struct LineCase {
    const char* what;
    std::string line;
    Items expected;
};

inline void ExpectLineCases(const ListingSettings& settings, const std::vector<LineCase>& cases) {
    for (const LineCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": [" + c.line + "]");
        EXPECT_EQ(ParseWith(settings, c.line + "\n"), c.expected);
    }
}

// A line of fixed columns: each text starts at its column, blanks between.
inline std::string At(std::initializer_list<std::pair<size_t, const char*>> texts) {
    std::string line;
    for (const auto& [column, text] : texts) {
        if (line.size() < column) line.resize(column, ' ');
        line.replace(column, std::strlen(text), text);
    }
    return line;
}

// What the entries of a listing hold, one text each: the name in
// brackets (every byte), the kind, the size when known and the time
// (to the minute, or the day only); dates without a year are placed
// before the day of now.
inline std::vector<std::string> ReadEntries(const ListingSettings& settings, const std::string& text,
                                            std::time_t now) {
    Session session;
    ApplyListingSettings(session, settings);
    std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    RemoteListing listing;
    ReadRemoteListing(session, f, listing, now);
    std::fclose(f);
    std::vector<std::string> read;
    auto describe = [](const ListingEntry& e, const char* kind) {
        std::string out = "[" + std::string(e.name) + "] " + kind;
        if (e.has_size) out += " " + std::to_string(e.size);
        if (e.time.Known()) {
            char when[32];
            if (e.time.hour < 0)
                std::snprintf(when, sizeof when, " %04d-%02d-%02d", e.time.year, e.time.month, e.time.day);
            else
                std::snprintf(when, sizeof when, " %04d-%02d-%02d %02d:%02d", e.time.year, e.time.month,
                              e.time.day, e.time.hour, e.time.minute);
            out += when;
        }
        return out;
    };
    for (size_t i = 0; i < listing.DirectoryCount(); ++i) read.push_back(describe(listing.Directory(i), "dir"));
    for (size_t i = 0; i < listing.FileCount(); ++i) {
        const ListingEntry e = listing.File(i);
        read.push_back(describe(e, e.kind == EntryKind::kLink ? "link" : "file"));
    }
    return read;
}

// A row of a table of what a line's entries hold.
struct EntryCase {
    const char* what;
    std::string line;
    Items listed;  // as the lists show them
    Items read;    // as ReadEntries describes them
};

// Mid-June 2026 in the user's zone: dates without a year fall in the
// twelve months up to it.
inline std::time_t EntryCaseNow() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 5;
    t.tm_mday = 15;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

inline void ExpectEntryCases(const ListingSettings& settings, const std::vector<EntryCase>& cases) {
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": [" + c.line + "]");
        EXPECT_EQ(ParseWith(settings, c.line + "\n"), c.listed);
        EXPECT_EQ(ReadEntries(settings, c.line + "\n", EntryCaseNow()), c.read);
    }
}
