#pragma once
// One line of a machine listing (MLSD, RFC 3659): its facts, then one
// blank, then the name, which is everything after that blank, exactly.

#include <optional>
#include <string_view>

#include "common/listing_entry.h"

struct MlsdLine {
    // name: a view of the line. kind: a link is any type the server marks
    // as one (OS.unix=slink, OS.unix=symlink...); a type the line does not
    // give, or one not known, is a file.
    ListingEntry entry;
    // "cdir" and "pdir": the listed folder itself and its parent, which
    // are not entries of it.
    bool self_or_parent = false;
    // The facts as the server wrote them, "" where the line has none.
    std::string_view perm;
    std::string_view unix_mode;
    // To the second or finer, where entry.time has the minute only.
    std::string_view modify;
};

// The facts and the name of a line (its line end left off), or nothing
// when it has no blank or no name after it.
std::optional<MlsdLine> ParseMlsdLine(std::string_view line);
