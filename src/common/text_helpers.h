#pragma once
// Text helpers shared by the whole program. Each works in place on a
// character buffer, or only reads its texts.

#include <string_view>

// Removes trailing blanks, tabs, CR and LF; returns the same text.
char* TrimRight(char* text);

// The first position of pattern in text, letters compared exactly; nullptr
// when either is missing or the pattern does not occur.
const char* FindText(const char* text, const char* pattern);
char* FindText(char* text, const char* pattern);

// Turns the letters A to Z into lower case; returns the same text.
char* ToLowerText(char* text);

// Whether two texts are the same but for the case of the letters A to Z.
bool SameIgnoringCase(std::string_view a, std::string_view b);
