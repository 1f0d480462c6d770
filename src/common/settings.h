#pragma once
// Settings access on top of the settings file: integers stored as unsigned
// decimals, program-wide strings, and the session options that a profile
// section may override.

#include <cstddef>
#include <cstdint>
#include <string>

// Writes value with "%u", so a negative number is stored as 2^32 + value.
void WriteIntSetting(const char* section, const char* key, int32_t value);

// Stores a session option in the named profile's section only where it
// differs from _config_; a _config_ value of 99 or none means it is always
// stored there.
void WriteSessionOverride(const char* section, const char* key, int32_t value);

// The profile's value, else the _config_ value, else fallback.
int32_t ReadSessionInt(const char* profile, const char* key, int32_t fallback);
// The profile's text, else the _config_ text, else ""; at most capacity - 1
// characters.
std::string ReadSessionString(const char* profile, const char* key, size_t capacity);

int ReadConfigString(const char* key, const char* def, char* out, size_t capacity);
std::string ReadConfigString(const char* key, const char* def, size_t capacity);
// A null value removes the key.
void WriteConfigString(const char* key, const char* value);

// Stores the live profile's name as SESSION.
void SaveSessionName(const char* name);
