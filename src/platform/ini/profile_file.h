#pragma once
// Private profile files: "[section]" lines and "key=value" lines, names
// matched without regard to case. Safe from several threads at once; a write
// replaces the file atomically and leaves every other line as it was.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Copies the value (or def when the key is missing) into out, cut to
// capacity - 1 characters, and returns the number copied: a missing key with
// an empty default and a key with an empty value both give 0.
int ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                      std::string_view def, char* out, size_t capacity);
std::string ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view def, size_t capacity);

// def when the key is missing; otherwise the value's leading decimal digits
// (after an optional sign) modulo 2^32, read as signed, so "4294967283"
// reads as -13. A value without digits reads as 0.
int32_t ReadProfileInt(const std::string& path, std::string_view section, std::string_view key, int32_t def);

// Replaces or adds the key, adding the section when missing. A value is one
// line: it ends at its first line break. Returns false when the file could
// not be written; it then keeps its old content.
bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);
bool RemoveProfileKey(const std::string& path, std::string_view section, std::string_view key);
// Removes every section of that name with all its lines.
bool RemoveProfileSection(const std::string& path, std::string_view section);

// Section names in file order; empty for a missing file.
std::vector<std::string> ProfileSectionNames(const std::string& path);
