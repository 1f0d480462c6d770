/*
 * Feeds the lines of FEAT replies to the parser and checks which features and which MLST facts it
 * finds. No connection is involved. For the table the resulting flags are flattened into one
 * string, so each row compares every flag at once and an extra feature fails it as surely as a
 * missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/server_features.h"

namespace {

// The features of each case as one word per feature found, in a fixed
// order, so that a table row reads as the reply does.
std::string Found(const ServerFeatures& f) {
    std::string words;
    auto add = [&](bool on, const char* word) {
        // The space goes in front of every word but the first, so no features at all gives an
        // empty string.
        if (on) words += std::string(words.empty() ? "" : " ") + word;
    };
    add(f.mlst, "MLST");
    add(f.utf8, "UTF8");
    add(f.size, "SIZE");
    add(f.mdtm, "MDTM");
    add(f.mfmt, "MFMT");
    add(f.rest_stream, "REST");
    add(f.epsv, "EPSV");
    add(f.tvfs, "TVFS");
    add(f.auth_tls, "TLS");
    return words;
}

struct FeatCase {
    const char* name;
    std::vector<std::string> reply;
    std::string found;
};

class FeatReply : public ::testing::TestWithParam<FeatCase> {};

TEST_P(FeatReply, OffersWhatTheServerListed) { EXPECT_EQ(Found(ParseFeatures(GetParam().reply)), GetParam().found); }

// Only lines between the opening 211- and the closing 211 count. In the last row "211 MDTM" has a
// space after the code, so it closes the list and only SIZE is found, while "211-SIZE" still names
// a feature. REST needs STREAM beside it, and AUTH needs TLS itself among its choices: TLS-C is
// not enough.
const FeatCase kFeatCases[] = {
    {"refused", {"500 FEAT not understood"}, ""},
    {"not_implemented", {"502 Command not implemented"}, ""},
    {"one_line_success", {"211 No features"}, ""},
    {"empty_list", {"211-Features:", "211 End"}, ""},
    {"every_feature",
     {"211-Extensions supported:", " MLST size*;modify*;type*;perm;", " UTF8", " SIZE", " MDTM", " MFMT",
      " REST STREAM", " EPSV", " TVFS", " AUTH TLS", "211 END"},
     "MLST UTF8 SIZE MDTM MFMT REST EPSV TVFS TLS"},
    {"lower_case_and_odd_spacing",
     {"211-Features", "SIZE", "   mdtm  ", "\tutf8", " rest   stream", "211 End"},
     "UTF8 SIZE MDTM REST"},
    {"code_on_every_line", {"211-Features", "211-SIZE", "211-EPSV", "211 End"}, "SIZE EPSV"},
    {"rest_without_stream", {"211-Features", " REST", "211 End"}, ""},
    {"auth_ssl_only", {"211-Features", " AUTH SSL", "211 End"}, ""},
    {"auth_list", {"211-Features", " AUTH SSL;TLS-C;TLS", "211 End"}, "TLS"},
    {"mlsd_named", {"211-Features", " MLSD", "211 End"}, "MLST"},
    {"unknown_features_ignored", {"211-Features", " LANG EN*", " CLNT", " XCRC \"filename\" SP EP", "211 End"}, ""},
    {"feature_on_the_last_line_is_the_end", {"211-Features", " SIZE", "211 MDTM"}, "SIZE"},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Replies, FeatReply, ::testing::ValuesIn(kFeatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FeatFacts, TheMarkedFactsAreTheDefaultsAndEveryFactIsKnownWithoutItsMark) {
    const ServerFeatures f =
        ParseFeatures({"211-Features", " MLST Type*;Size*;Modify*;Perm;UNIX.mode;;unique", "211 End"});
    // Facts keep the server's spelling and order, lose the asterisk, and the empty entry between
    // the two semicolons is dropped. Lookup ignores case, so "modify" finds "Modify".
    EXPECT_EQ(f.facts, (std::vector<std::string>{"Type", "Size", "Modify", "Perm", "UNIX.mode", "unique"}));
    EXPECT_EQ(f.default_facts, (std::vector<std::string>{"Type", "Size", "Modify"}));
    EXPECT_TRUE(f.HasFact("modify"));
    EXPECT_TRUE(f.HasFact("unix.MODE"));
    EXPECT_FALSE(f.HasFact("create"));
}

}  // namespace
