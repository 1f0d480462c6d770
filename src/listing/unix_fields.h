#pragma once
// The fields of an ls-style listing line: where its name starts, and
// whether the line opens with a permission string.

// The start of the name: the first non-blank after the first run of size,
// month, day, and time or year from the left, so that a name holding such
// words keeps them. The line comes trimmed on the right. nullptr when the
// line holds no such fields or nothing after them; the name then has to be
// found another way.
char* UnixNameStart(char* line);
// The same, and where the size field (all digits) starts: *size is set when
// a name is found.
char* UnixNameStart(char* line, const char** size);

// True when the line opens with a file type and nine permission letters
// followed by a blank (or an access-list mark), as ls prints them.
bool IsUnixModeLine(const char* line);
