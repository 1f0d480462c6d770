#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/program_options.h"
#include "common/text_helpers.h"
#include "listing/line_helpers.h"
#include "listing/listing_rules.h"

namespace {

enum class Flavour {
    kStandard,         // information squeezed from the date and size columns
    kGeneric,          // information is the whole line before the name
    kGenericAllFiles,  // as generic, and every line that is no directory is a file
};

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

void RemoveTrailingSlash(char* name) {
    size_t n = std::strlen(name);
    if (n > 0 && (name[n - 1] == '/' || name[n - 1] == '\\')) name[n - 1] = '\0';
}

// ls prints the date or year in the 12 columns before the name and the size
// ending one blank before them; only the last 8 digits of the size fit.
void AddWithColumnInfo(ListingTarget& target, char* line, char* name) {
    size_t s = name == line ? 0 : static_cast<size_t>(name - line) - 1;
    const char* date = line + (s >= 12 ? s - 12 : 0);
    const char* size = "";
    int size_chars = 0;
    if (s >= 14) {
        size_t from = s >= 21 ? s - 21 : 0;
        size = line + from;
        size_chars = static_cast<int>(s - 13 - from);
    }
    char info[kEntryChars + 1];
    std::snprintf(info, sizeof info, "%s %-8.*s", date, size_chars, size);
    AddRemoteFile(target, name, SqueezeInfo(info));
}

void ParseLine(ListingTarget& target, char* line, Flavour flavour) {
    char* name = CutLastToken(line);
    if (std::strlen(line) <= 3 || !*name) return;
    char c = line[0];
    int vlink = g_options.vlink;

    if (c == 'd' || c == 'D' || (c == 'l' && vlink == 1) || HasDirMarker(line)) {
        RemoveTrailingSlash(name);
        // A link shows as "name -> target": the last word is the target.
        if (char* arrow = FindText(line, " ->")) {
            *arrow = '\0';
            name = LastToken(line);
        }
        AddRemoteDirectory(target, name);
        return;
    }

    if (flavour == Flavour::kGenericAllFiles || c == '-' || c == 'f' || c == 'F' || (c == 'l' && vlink == 0)) {
        if (c == 'l') {
            if (char* arrow = FindText(line, " ->")) {
                *arrow = '\0';
                name = flavour == Flavour::kStandard ? CutLastToken(line) : LastToken(line);
            }
        }
        if (flavour == Flavour::kStandard)
            AddWithColumnInfo(target, line, name);
        else
            AddRemoteFile(target, name, line);
        return;
    }

    if (IsDigit(c) || (c == ' ' && IsDigit(line[1]))) AddRemoteFile(target, name, line);
}

}  // namespace

void ParseUnixLine(ListingTarget& target, char* line) { ParseLine(target, line, Flavour::kStandard); }

void ParseGenericUnixLine(ListingTarget& target, char* line) { ParseLine(target, line, Flavour::kGeneric); }

void ParseSiNtLine(ListingTarget& target, char* line) { ParseLine(target, line, Flavour::kGenericAllFiles); }
