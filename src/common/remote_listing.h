#pragma once
// One remote listing as the parse leaves it: its entries, their names and
// information texts kept back to back in one text of the listing's own.
// A large listing then costs no allocation per entry, and read again into
// the same listing, none at all.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/listing_entry.h"
#include "common/remote_entry.h"

// The directories (listing order; the directory list sorts them) and the
// files in the order of the rows of the file list, so that row i of that
// list is file i.
class RemoteListing {
public:
    size_t DirectoryCount() const { return directories_.size(); }
    size_t FileCount() const { return files_.size(); }

    // An entry's view of the listing's text, good until the listing next
    // changes; its info, when there is one, ends in a zero.
    ListingEntry Directory(size_t i) const { return View(directories_[i]); }
    ListingEntry File(size_t i) const { return View(files_[i]); }
    // The length of a file's information; 0 when it has none.
    size_t FileInfoSize(size_t i) const { return files_[i].info_size; }

    // Keeps the texts exactly: the name, and the information when there is
    // one ("" counts).
    void AddDirectory(std::string_view name, EntryKind kind);
    void AddFile(const ListingEntry& entry);
    // Puts the files in the order of the indexes given, each index once.
    void OrderFiles(const std::vector<size_t>& order);
    // Empties the listing; its room stays for the next read.
    void Clear();
    // Room for this many characters of names and information, so that a
    // large listing read for the first time does not copy its text over
    // and over as it grows.
    void ReserveText(size_t chars) { text_.reserve(chars); }

private:
    // The information follows the name in text_, with a zero after it.
    struct Stored {
        size_t name_at = 0;
        uint32_t name_size = 0;
        uint32_t info_size = 0;
        bool has_info = false;
        bool has_size = false;
        bool exact_name = false;
        EntryKind kind = EntryKind::kFile;
        uint64_t size = 0;
        EntryTime time;
    };

    void Store(const ListingEntry& entry, Stored& stored);
    ListingEntry View(const Stored& stored) const {
        ListingEntry entry;
        const char* name = text_.data() + stored.name_at;
        entry.name = std::string_view(name, stored.name_size);
        entry.kind = stored.kind;
        entry.has_size = stored.has_size;
        entry.exact_name = stored.exact_name;
        entry.size = stored.size;
        entry.time = stored.time;
        if (stored.has_info) entry.info = name + stored.name_size;
        return entry;
    }

    std::string text_;
    std::vector<Stored> directories_;
    std::vector<Stored> files_;
};

// A copy of the file entry at a row of the remote file list, owning its
// texts; none when the listing has no such row.
std::optional<RemoteEntry> RemoteFileAt(const RemoteListing& listing, int row);
