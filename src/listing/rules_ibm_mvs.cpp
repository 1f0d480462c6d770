#include <cctype>
#include <cstring>
#include <strings.h>

#include "common/text_helpers.h"
#include "listing/line_helpers.h"
#include "listing/listed_fields.h"
#include "listing/listing_rules.h"
#include "listing/unix_fields.h"

namespace {

bool IsDataSetLine(const char* line) {
    return std::strlen(line) > 54 && !BeginsWith(line, "Migrated") && line[0] != ' ' &&
           !FindText(line, "Not Direct Acc") && !FindText(line, " VSAM ") && !FindText(line, "Lrecl");
}

// A data set line ends in the organisation and the data set name; the
// columns before them shift with the server's release and its settings.
struct Organisation {
    const char* text;
    bool partitioned;  // PDS and PDSE, shown as directories
};
constexpr Organisation kOrganisations[] = {
    {"PS", false}, {"PO", true}, {"PO-E", true}, {"DA", false}, {"IS", false},
};

// The data set name when the word before it is an organisation; nullptr
// otherwise.
char* NameAfterOrganisation(char* line, bool& partitioned) {
    char* name = LastToken(line);
    char* end = name;
    while (end > line && IsBlankOrTab(end[-1])) --end;
    char* start = end;
    while (start > line && !IsBlankOrTab(start[-1])) --start;
    size_t length = static_cast<size_t>(end - start);
    for (const Organisation& o : kOrganisations) {
        if (std::strlen(o.text) == length && std::strncmp(start, o.text, length) == 0) {
            partitioned = o.partitioned;
            return name;
        }
    }
    return nullptr;
}

// The block count that opens an ls-style listing of a z/OS UNIX directory.
bool IsTotalLine(char* line) {
    if (!BeginsWith(line, "total ")) return false;
    char* p = SkipBlanks(line + 6);
    while (IsDigit(*p)) ++p;
    return p > line + 6 && !*p;
}

// The start of the last word, words parted by blanks or tabs alike.
char* LastWord(char* line) {
    char* p = line + std::strlen(line);
    while (p > line && !IsBlankOrTab(p[-1])) --p;
    return p;
}

// A data set the data set line test turns away still ends its line with
// its name: a VSAM cluster, one on a device other than disk (a tape), one
// migrated off its volume. What comes before the name is its information.
bool AddDataSetWithoutColumns(ListingTarget& target, char* line) {
    static constexpr const char* kMarkers[] = {" VSAM ", "Not Direct Acc"};
    const char* after_marker = BeginsWith(line, "Migrated") ? line + 8 : nullptr;
    for (const char* marker : kMarkers) {
        if (after_marker) break;
        if (const char* at = FindText(line, marker)) after_marker = at + std::strlen(marker) - 1;
    }
    if (!after_marker) return false;
    char* name = LastWord(line);
    if (name <= after_marker) return false;
    name[-1] = '\0';
    AddRemoteFile(target, name, TrimRight(line));
    return true;
}

// The heading of a member list, of source members or of load modules;
// member names are in capitals.
bool IsMemberHeading(const char* line) {
    const char* p = line;
    if (TakeWord(p) != "Name") return false;
    const std::string_view next = TakeWord(p);
    return next == "VV.MM" || next == "Size";
}

// A version and modification level of ISPF statistics: "01.01".
bool IsVersion(std::string_view word) {
    return word.size() == 5 && IsDigit(word[0]) && IsDigit(word[1]) && word[2] == '.' && IsDigit(word[3]) &&
           IsDigit(word[4]);
}

bool SetIspfDay(std::string_view word, EntryTime& time) {
    DateNumbers n;
    return ReadDateNumbers(word, n) && n.separator == '/' && n.first >= 1000 &&
           SetDay(n.first, n.second, n.third, time);
}

// A member line with ISPF statistics: the name, then the version, the day
// created, and the day and time changed, as in
// "PROFILE   01.01 2002/01/21 2002/01/21 10:34    10    10     0 IBMUSER".
// Its size counts records, not bytes, so only the time changed is taken;
// false when the line holds no such statistics.
bool ReadMemberStatistics(const char* line, EntryTime& changed) {
    const char* p = line;
    const std::string_view name = TakeWord(p);
    const std::string_view version = TakeWord(p);
    const std::string_view created = TakeWord(p);
    const std::string_view day = TakeWord(p);
    const std::string_view clock = TakeWord(p);
    EntryTime time;
    if (name.empty() || name.size() > 8 || !IsVersion(version) || !SetIspfDay(created, time) ||
        !SetIspfDay(day, time) || !SetClock(clock, time))
        return false;
    changed = time;
    return true;
}

}  // namespace

// Data set names follow the organisation, at column 54 in the classic
// layout; a partitioned data set is shown as a directory. z/OS UNIX
// directories come in ls style.
void ParseMvsLine(ListingTarget& target, char* line) {
    if (IsUnixModeLine(line)) {
        ParseUnixLine(target, line);
        return;
    }
    if (IsTotalLine(line) || IsMemberHeading(line)) return;
    ListingEntry member;
    if (ReadMemberStatistics(line, member.time)) {
        char* info = NextToken(line);
        line[std::strcspn(line, " \t")] = '\0';
        member.name = line;
        member.info = info;
        AddRemoteEntry(target, member);
        return;
    }
    if (IsDataSetLine(line)) {
        bool partitioned = false;
        if (char* name = NameAfterOrganisation(line, partitioned)) {
            if (partitioned) {
                AddRemoteDirectory(target, name);
            } else {
                name[-1] = '\0';
                AddRemoteFile(target, name, line);
            }
        } else if (FindText(line, " PO ")) {
            AddRemoteDirectory(target, SkipBlanks(line + 54));
        } else if (line[9] == ' ' && std::isdigit(static_cast<unsigned char>(line[10]))) {
            line[9] = '\0';
            AddRemoteFile(target, TrimRight(line), line + 10);
        } else {
            line[53] = '\0';
            AddRemoteFile(target, SkipBlanks(line + 54), line);
        }
        return;
    }
    if (AddDataSetWithoutColumns(target, line)) return;
    // A member name fills up to nine columns; the blanks of the cut are no
    // part of it.
    if (line[0] != ' ' && (line[9] == ' ' || std::strlen(line) <= 9)) {
        CutAt(line, 9);
        AddRemoteFile(target, TrimRight(line), nullptr);
    }
}

void ParseMvsKnetLine(ListingTarget& target, char* line) {
    const char* info = "";
    size_t word = std::strcspn(line, " \t");
    if (line[word]) {
        line[word] = '\0';
        info = line + word + 1;
    }
    char* name = line;
    const char* uid = target.session.profile.user;
    size_t uid_length = std::strlen(uid);
    if (strncasecmp(name, uid, uid_length) == 0 && name[uid_length] == '.') name += uid_length + 1;
    if (FindText(info, " PO "))
        AddRemoteDirectory(target, name);
    else
        AddRemoteFile(target, name, info);
}
