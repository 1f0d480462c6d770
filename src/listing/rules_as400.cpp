#include <cstring>
#include <string_view>

#include "common/text_helpers.h"
#include "listing/line_helpers.h"
#include "listing/listed_fields.h"
#include "listing/listing_rules.h"
#include "listing/unix_fields.h"

namespace {

enum class ObjectType { kStreamFile, kDirectory, kFile, kMember };

struct TypeWord {
    std::string_view text;
    ObjectType type = ObjectType::kMember;
};
constexpr TypeWord kTypeWords[] = {
    {"*STMF", ObjectType::kStreamFile},
    {"*DIR", ObjectType::kDirectory},
    {"*FILE", ObjectType::kFile},
    {"*MEM", ObjectType::kMember},
};

// The first word of the line that is an object type; the path after it runs
// to the end of the line and may hold blanks, or even another type word.
char* FindTypeWord(char* line, ObjectType& type, char*& path) {
    for (const char* p = SkipBlanks(line); *p;) {
        char* at = line + (p - line);
        const std::string_view word = TakeWord(p);
        for (const TypeWord& t : kTypeWords) {
            if (word == t.text) {
                type = t.type;
                path = SkipBlanks(at + word.size());
                return at;
            }
        }
    }
    return nullptr;
}

// IBM i writes two-digit years from 1940 to 2039.
constexpr int kFirstYear = 1940;

// A date in the server job's format: MM/DD/YY, DD/MM/YY or DD.MM.YY. A date
// whose first number cannot be a month, or whose second cannot, tells the
// order of the dates after it that could be read either way; until one
// does, '/' puts the month first and '.' the day.
bool ReadDate(std::string_view word, ListingTarget::SlashDates& order, EntryTime& time) {
    using Order = ListingTarget::SlashDates;
    DateNumbers n;
    if (!ReadDateNumbers(word, n) || n.third_digits != 2 || (n.separator != '/' && n.separator != '.'))
        return false;
    const bool told = n.first > 12 || n.second > 12;
    const bool day_first =
        n.first > 12 ||
        (n.second <= 12 && (order == Order::kDayFirst || (order == Order::kUntold && n.separator == '.')));
    const int year = FullYear(n.third, kFirstYear);
    if (!(day_first ? SetDay(year, n.second, n.first, time) : SetDay(year, n.first, n.second, time)))
        return false;
    if (told) order = day_first ? Order::kDayFirst : Order::kMonthFirst;
    return true;
}

// The size, date and time are the three words before the type (after the
// owner); what is missing or in another form stays unknown.
void ReadSizeAndDate(ListingTarget& target, char* line, const char* type_at, ListingEntry& entry) {
    std::string_view words[3];
    int count = 0;
    for (const char* p = SkipBlanks(line); p < type_at; ++count) {
        words[0] = words[1];
        words[1] = words[2];
        words[2] = TakeWord(p);
    }
    if (count < 3) return;
    entry.has_size = ReadByteCount(words[0], entry.size);
    EntryTime time;
    if (ReadDate(words[1], target.slash_dates, time)) {
        SetClock(words[2], time);
        entry.time = time;
    }
}

}  // namespace

// Members, stream files, files and directories name something that can be
// fetched or entered; the name is the path after the type, as the server
// takes it back. A server in the UNIX list format sends ls-style lines
// instead.
void ParseAs400Line(ListingTarget& target, char* line) {
    if (IsUnixModeLine(line)) {
        ParseUnixLine(target, line);
        return;
    }
    ObjectType type = ObjectType::kMember;
    char* path = nullptr;
    char* type_at = FindTypeWord(line, type, path);
    if (type_at && type == ObjectType::kDirectory) {
        // The '/' that ends a directory's path is no part of its name; the
        // root keeps its one '/', which CWD takes.
        const size_t length = std::strlen(path);
        if (length > 1 && path[length - 1] == '/') path[length - 1] = '\0';
        AddRemoteDirectory(target, path);
        return;
    }
    if (type_at && *path) {
        ListingEntry entry;
        entry.name = path;
        ReadSizeAndDate(target, line, type_at, entry);
        AddRemoteEntry(target, entry);
        return;
    }
    if (type_at && type != ObjectType::kMember) return;
    // A line without a path after "*MEM" names the member before it.
    char* member = FindText(line, "*MEM");
    if (!member) return;
    *member = '\0';
    AddRemoteFile(target, LastToken(line), nullptr);
}
