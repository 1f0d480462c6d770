#pragma once
// The helpers the listing rules share. Rules address a line by column,
// counted from 0, and change it in place.

#include <cstddef>

// True when the text holds one of the directory markers hosts print.
bool HasDirMarker(const char* text);

// TrimRight, then the start of the last word (after the last blank, or the
// last tab when there is no blank); the start of the text when it is one
// word or empty.
char* LastToken(char* text);

// The start of the second word: past the first word and the blanks and
// tabs after it.
char* NextToken(char* text);

// Tabs become blanks; every blank followed by another blank, every '-' and
// every ':' is removed. Returns the same text.
char* SqueezeInfo(char* text);

// TrimRight, skip leading blanks, and remove the runs of blanks inside the
// name (keep_one_blank, as IBM Spartacus KNET wants: one blank of each run
// stays). Returns the first non-blank character.
char* SqueezeName(char* text, bool keep_one_blank);

// The cut idiom: the name is the last word, and the line is ended on the
// character before it, so that it holds what precedes the name.
char* CutLastToken(char* line);

// Ends the text at a column; a column at or past its end changes nothing.
void CutAt(char* text, size_t column);

// The text from a column up to the end of the text as it now stands; empty
// when the column is at or past that end.
char* ColumnText(char* text, size_t column);

bool BeginsWith(const char* text, const char* prefix);

inline bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first character that is no blank or tab.
char* SkipBlanks(char* text);
