/*
 * Turns the lines of a FEAT reply into a ServerFeatures record. ParseFeatures checks the first
 * line, drops the last and hands each line between to ReadFeature, which splits off the name and
 * sets the matching flag. Unknown names are passed over, and whatever is not listed stays false.
 */
#include "session/server_features.h"

#include "common/text_helpers.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 can be.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The facts of "MLST size*;modify*;type;": each without its '*', and the
// marked ones once more among the defaults.
void ReadFacts(std::string_view list, ServerFeatures& features) {
    while (!list.empty()) {
        // Without a ';' find returns npos and min turns it into the length, so the last fact needs
        // no terminator. "size*;type" gives the facts size and type, with size also a default.
        const size_t end = std::min(list.find(';'), list.size());
        std::string_view fact = Trim(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
        const bool marked = !fact.empty() && fact.back() == '*';
        if (marked) fact.remove_suffix(1);
        if (fact.empty()) continue;
        features.facts.emplace_back(fact);
        if (marked) features.default_facts.emplace_back(fact);
    }
}

void ReadFeature(std::string_view line, ServerFeatures& features) {
    line = Trim(line);
    size_t blank = 0;
    while (blank < line.size() && !IsBlank(line[blank])) ++blank;
    const std::string name = Upper(line.substr(0, blank));
    const std::string_view rest = Trim(line.substr(blank));
    if (name == "MLST" || name == "MLSD") {
        features.mlst = true;
        // The first list of facts wins, so a second MLST or MLSD line adds no duplicates.
        if (features.facts.empty()) ReadFacts(rest, features);
    } else if (name == "UTF8") {
        features.utf8 = true;
    } else if (name == "SIZE") {
        features.size = true;
    } else if (name == "MDTM") {
        features.mdtm = true;
    } else if (name == "MFMT") {
        features.mfmt = true;
    } else if (name == "REST") {
        // REST without STREAM leaves this false.
        features.rest_stream = SameIgnoringCase(rest, "STREAM");
    } else if (name == "EPSV") {
        features.epsv = true;
    } else if (name == "TVFS") {
        features.tvfs = true;
    } else if (name == "AUTH") {
        // "AUTH TLS;SSL" or "AUTH TLS SSL", as servers write it.
        for (std::string_view list = rest; !list.empty();) {
            size_t end = 0;
            while (end < list.size() && list[end] != ';' && !IsBlank(list[end])) ++end;
            if (SameIgnoringCase(list.substr(0, end), "TLS")) features.auth_tls = true;
            // "TLS;SSL" yields "TLS", then drops four characters to go on at "SSL". Doubled
            // separators yield an empty piece, which matches nothing.
            list.remove_prefix(std::min(end + 1, list.size()));
        }
    }
}

}  // namespace

bool ServerFeatures::HasFact(std::string_view fact) const {
    return std::any_of(facts.begin(), facts.end(), [&](const std::string& f) { return SameIgnoringCase(f, fact); });
}

ServerFeatures ParseFeatures(const std::vector<std::string>& lines) {
    ServerFeatures features;
    // "211-Features:" with more lines passes; "211 none" and "500-Unknown" return with every
    // feature off.
    if (lines.size() < 2 || lines.front().size() < 4 || lines.front()[0] != '2' || lines.front()[3] != '-')
        return features;
    const std::string_view code = std::string_view(lines.front()).substr(0, 3);
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        std::string_view line = lines[i];
        // Some servers start every line with the code, as "211-SIZE".
        if (line.size() >= 4 && line.substr(0, 3) == code && line[3] == '-') line.remove_prefix(4);
        ReadFeature(line, features);
    }
    return features;
}
