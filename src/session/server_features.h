#pragma once
// What a server says it offers in its answer to FEAT: the extensions after
// RFC 959 that the session may use with it.

#include <string>
#include <string_view>
#include <vector>

struct ServerFeatures {
    // MLST and MLSD (one feature announces both), with the facts the server
    // can give; those marked with '*' it gives without being asked.
    bool mlst = false;
    std::vector<std::string> facts;
    std::vector<std::string> default_facts;
    bool utf8 = false;
    bool size = false;
    bool mdtm = false;
    bool mfmt = false;
    bool rest_stream = false;
    bool epsv = false;
    bool tvfs = false;
    bool auth_tls = false;

    // Whether the server lists fact among those it can give (letter case
    // does not matter).
    bool HasFact(std::string_view fact) const;
};

// The features of a FEAT reply, each of its lines as read: the first and
// last lines carry the reply code, each line between names one feature,
// its name first (RFC 2389 indents it by one blank; servers that indent by
// more, by none, with tabs, or after the code ("211-SIZE") are read the
// same). A reply of any class
// but 2, or a single-line reply, offers nothing.
ServerFeatures ParseFeatures(const std::vector<std::string>& lines);
