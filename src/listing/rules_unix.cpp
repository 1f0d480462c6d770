#include <cstring>

#include "common/listing_entry.h"
#include "common/program_options.h"
#include "common/text_helpers.h"
#include "listing/entry_format.h"
#include "listing/line_helpers.h"
#include "listing/listing_rules.h"
#include "listing/unix_fields.h"
#include "listing/unix_other_dates.h"

namespace {

enum class Flavour {
    kStandard,         // information squeezed from the date and size columns
    kGeneric,          // information is the whole line before the name
    kGenericAllFiles,  // as generic, and every line that is no directory is a file
};

void RemoveTrailingSlash(char* name) {
    size_t n = std::strlen(name);
    if (n > 0 && (name[n - 1] == '/' || name[n - 1] == '\\')) name[n - 1] = '\0';
}

// ls prints the date or year in the 12 columns before column s, where the
// line is cut before the name, and the size ending one blank before them;
// only the last 8 digits of the size fit.
void AddWithColumnInfo(ListingTarget& target, char* line, ListingEntry& entry, size_t s) {
    // The information shows only with LONGDIR.
    if (!g_options.longdir) {
        AddRemoteEntry(target, entry);
        return;
    }
    const char* date = line + (s >= 12 ? s - 12 : 0);
    const char* size = "";
    int size_chars = 0;
    if (s >= 14) {
        size_t from = s >= 21 ? s - 21 : 0;
        size = line + from;
        size_chars = static_cast<int>(s - 13 - from);
    }
    // "%s %-8.*s", written out: a format call per line would cost more than
    // the rest of the line's rule.
    char info[kEntryChars + 1];
    char* p = info;
    char* const last = info + kEntryChars;
    while (*date && p < last) *p++ = *date++;
    if (p < last) *p++ = ' ';
    int put = 0;
    for (; put < size_chars && size[put] && p < last; ++put) *p++ = size[put];
    for (; put < 8 && p < last; ++put) *p++ = ' ';
    *p = '\0';
    entry.info = SqueezeInfo(info);
    AddRemoteEntry(target, entry);
}

// The date and the right end of the size as the line wrote them, for a
// date of another form than ls's own, whose columns are no guide.
void AddWithFieldInfo(ListingTarget& target, const OtherLsFields& fields, ListingEntry& entry) {
    if (!g_options.longdir) {
        AddRemoteEntry(target, entry);
        return;
    }
    char info[kEntryChars + 1];
    char* p = info;
    char* const last = info + kEntryChars;
    for (const char* d = fields.date.begin; d < fields.date.end && p < last; ++d) *p++ = *d;
    if (p < last) *p++ = ' ';
    const char* size = fields.size.size() > 8 ? fields.size.end - 8 : fields.size.begin;
    for (; size < fields.size.end && p < last; ++size) *p++ = *size;
    *p = '\0';
    entry.info = SqueezeInfo(info);
    AddRemoteEntry(target, entry);
}

// Where the name was found and by what, so that its size and date are
// read from the same fields.
struct Located {
    const LsFields* ls = nullptr;
    const OtherLsFields* other = nullptr;
    bool Found() const { return ls || other; }
};

// The size and date from the fields that located the name, or else from
// the words right before the name, where the line was cut.
void ReadFields(const ListingTarget& target, const char* line, const Located& located, const char* name,
                ListingEntry& entry) {
    if (located.ls)
        ReadLsFields(*located.ls, target.recent_years, entry);
    else if (located.other)
        ReadOtherLsFields(*located.other, target.recent_years, entry);
    else
        ReadLsSizeAndDate(line, name, target.recent_years, entry);
}

bool IsDeviceLine(const char* line) { return (line[0] == 'b' || line[0] == 'c') && IsUnixModeLine(line); }

// A link reads "own -> target". Found by its fields, the name holds both;
// taken as the last word, it is the target, and the own name is the last
// word before the arrow (the line is cut before it when cut is set).
char* LinkOwnName(char* line, char* name, bool located, bool cut) {
    if (located) {
        if (char* arrow = FindText(name, " -> ")) *arrow = '\0';
        return name;
    }
    char* arrow = FindText(line, " ->");
    if (!arrow) return name;
    *arrow = '\0';
    return cut ? CutLastToken(line) : LastToken(line);
}

void ParseLine(ListingTarget& target, char* line, Flavour flavour) {
    // The name starts after the date when the line has one, so that blanks
    // inside it stay; otherwise it is the last word. The line is cut where
    // the date ends, so that the columns before the name stay those ls
    // printed even when the name begins with blanks.
    LsFields ls;
    OtherLsFields other;
    Located found;
    char* name = UnixNameStart(line, &ls);
    if (name)
        found.ls = &ls;
    else if ((name = OtherLsNameStart(line, other)))
        found.other = &other;
    const bool located = found.Found();
    char* cut = name;
    char cut_char = '\0';
    if (located) {
        // The server wants the name back with the blanks it ends in.
        if (*target.line_tail) std::strcat(name, target.line_tail);
        while (cut > line && IsBlankOrTab(cut[-1])) --cut;
        cut_char = *cut;
        *cut = '\0';
    } else {
        name = CutLastToken(line);
    }
    size_t length = located ? static_cast<size_t>(cut - line) : std::strlen(line);
    if (length <= 3 || !*name) return;
    char c = line[0];
    int vlink = g_options.vlink;

    if (c == 'd' || c == 'D' || (c == 'l' && vlink == 1) || HasDirMarker(line)) {
        RemoveTrailingSlash(name);
        if (!located || c == 'l') name = LinkOwnName(line, name, located, false);
        AddRemoteDirectory(target, name, c == 'l' ? EntryKind::kLink : EntryKind::kDirectory);
        return;
    }

    // A device is listed as a file; its "size" is its major and minor number.
    const bool device = IsDeviceLine(line);
    if (flavour == Flavour::kGenericAllFiles || c == '-' || c == 'f' || c == 'F' || device ||
        (c == 'l' && vlink == 0)) {
        if (c == 'l') {
            // The generic information of a link runs on to its own name.
            if (located && flavour != Flavour::kStandard && FindText(name, " -> ")) *cut = cut_char;
            name = LinkOwnName(line, name, located, flavour == Flavour::kStandard);
        }
        ListingEntry entry;
        entry.name = name;
        entry.kind = c == 'l' ? EntryKind::kLink : EntryKind::kFile;
        entry.exact_name = located;
        if (g_options.longdir) ReadFields(target, line, found, name, entry);
        if (device) {
            entry.has_size = false;
            entry.size = 0;
        }
        if (flavour == Flavour::kStandard && found.other) {
            AddWithFieldInfo(target, other, entry);
        } else if (flavour == Flavour::kStandard) {
            size_t s = located ? length : name == line ? 0 : static_cast<size_t>(name - line) - 1;
            AddWithColumnInfo(target, line, entry, s);
        } else {
            entry.info = line;
            AddRemoteEntry(target, entry);
        }
        return;
    }

    if (IsDigit(c) || (c == ' ' && IsDigit(line[1]))) {
        ListingEntry entry;
        entry.name = name;
        entry.info = line;
        entry.exact_name = located;
        if (g_options.longdir) ReadFields(target, line, found, name, entry);
        AddRemoteEntry(target, entry);
    }
}

}  // namespace

void ParseUnixLine(ListingTarget& target, char* line) { ParseLine(target, line, Flavour::kStandard); }

void ParseGenericUnixLine(ListingTarget& target, char* line) { ParseLine(target, line, Flavour::kGeneric); }

void ParseSiNtLine(ListingTarget& target, char* line) { ParseLine(target, line, Flavour::kGenericAllFiles); }
