#include <cctype>
#include <cstring>

#include "listing/listing_rules.h"

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// The name fills columns 0 to 13; its trailing blanks stay in the entry.
void ParseCyberLine(ListingTarget& target, char* line) {
    if (std::strlen(line) <= 40 || (!IsDigit(line[36]) && !IsDigit(line[37]))) return;
    line[14] = '\0';
    char* name = line;
    while (*name == ' ') ++name;
    AddRemoteFile(target, name, nullptr);
}
