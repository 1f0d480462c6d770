#pragma once
// The program's settings file (the path located at start-up, held in
// g_options.ini_path): reads and writes of its sections and keys.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The section of the program-wide settings.
inline constexpr const char* kConfigSection = "_config_";

// The value, or def when the key is missing, cut to capacity - 1
// characters; returns the number of characters, 0 for a missing or empty key.
int IniReadString(const char* section, const char* key, const char* def, char* out, size_t capacity);
std::string IniReadString(const char* section, const char* key, const char* def, size_t capacity);
int32_t IniReadInt(const char* section, const char* key, int32_t def);
void IniWriteString(const char* section, const char* key, const char* value);
void IniRemoveKey(const char* section, const char* key);
void IniRemoveSection(const char* section);
std::vector<std::string> IniSectionNames();
