/*
 * Binds the general profile-file functions to the one settings file by passing g_options.ini_path
 * at each call, so that path must be set before the first read, and a new path takes effect with
 * the next call.
 */
#include "common/ini_file.h"

#include "common/program_options.h"
#include "platform/ini/profile_file.h"

// out must have room for capacity characters, the string end included.
int IniReadString(const char* section, const char* key, const char* def, char* out, size_t capacity) {
    return ReadProfileString(g_options.ini_path, section, key, def, out, capacity);
}

std::string IniReadString(const char* section, const char* key, const char* def, size_t capacity) {
    return ReadProfileString(g_options.ini_path, section, key, def, capacity);
}

int32_t IniReadInt(const char* section, const char* key, int32_t def) {
    return ReadProfileInt(g_options.ini_path, section, key, def);
}

void IniWriteString(const char* section, const char* key, const char* value) {
    WriteProfileString(g_options.ini_path, section, key, value);
}

void IniRemoveKey(const char* section, const char* key) {
    RemoveProfileKey(g_options.ini_path, section, key);
}

void IniRemoveSection(const char* section) { RemoveProfileSection(g_options.ini_path, section); }

std::vector<std::string> IniSectionNames() { return ProfileSectionNames(g_options.ini_path); }
