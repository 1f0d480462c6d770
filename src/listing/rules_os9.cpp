#include <cstring>

#include "common/text_helpers.h"
#include "listing/line_helpers.h"
#include "listing/listed_fields.h"
#include "listing/listing_rules.h"

namespace {

// The attribute field: eight letters of "dsewrewr" or '-' in their place,
// the first 'd' for a directory. Its column shifts with the owner's width.
bool IsAttributes(std::string_view word) {
    static constexpr char kLetters[] = "dsewrewr";
    if (word.size() != 8) return false;
    for (size_t i = 0; i < 8; ++i)
        if (word[i] != '-' && word[i] != kLetters[i]) return false;
    return true;
}

// OS-9 writes two-digit years; 70 to 99 are the last century.
constexpr int kFirstYear = 1970;

// "95/03/03 1230": the day and time of the last change, before the
// attributes.
void ReadDate(std::string_view day, std::string_view clock, ListingEntry& entry) {
    DateNumbers n;
    EntryTime time;
    if (!ReadDateNumbers(day, n) || n.separator != '/' || n.first > 99 ||
        !SetDay(FullYear(n.first, kFirstYear), n.second, n.third, time))
        return;
    SetClock(clock, time);
    entry.time = time;
}

}  // namespace

void ParseOs9Line(ListingTarget& target, char* line) {
    if (FindText(line, "Directory") || FindText(line, "Owner") || line[1] == '-') return;
    char* name = CutLastToken(line);
    std::string_view words[3];
    bool found = false;
    for (const char* p = SkipBlanks(line); *p && !found;) {
        words[0] = words[1];
        words[1] = words[2];
        words[2] = TakeWord(p);
        found = IsAttributes(words[2]);
    }
    const bool directory = found ? words[2][0] == 'd' : ColumnText(line, 26)[0] == 'd';
    if (directory) {
        AddRemoteDirectory(target, name);
        return;
    }
    ListingEntry entry;
    entry.name = name;
    entry.info = ColumnText(line, 10);
    if (found) ReadDate(words[0], words[1], entry);
    AddRemoteEntry(target, entry);
}
