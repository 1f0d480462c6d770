/*
 * Layers session options over the settings file: a profile's section is asked first, and _config_
 * supplies what it lacks. WriteSessionOverride serves the same scheme from the writing side,
 * leaving out of the profile what _config_ already says. The remaining functions read and write
 * _config_ alone.
 */
#include "common/settings.h"

#include <string>

#include "common/ini_file.h"
#include "common/session_profile.h"

void WriteIntSetting(const char* section, const char* key, int32_t value) {
    // The cast gives the unsigned form: -1 is written as 4294967295.
    IniWriteString(section, key, std::to_string(static_cast<uint32_t>(value)).c_str());
}

void WriteSessionOverride(const char* section, const char* key, int32_t value) {
    // 99 stands for "no program-wide value"; no option takes it.
    int32_t config = IniReadInt(kConfigSection, key, 99);
    // With 5 in _config_, a value of 7 is stored in the profile, while 5 removes the profile's
    // key, so that the profile follows later changes in _config_.
    if (config == 99 || config != value)
        WriteIntSetting(section, key, value);
    else
        IniRemoveKey(section, key);
}

int32_t ReadSessionInt(const char* profile, const char* key, int32_t fallback) {
    // The inner read runs first, and its result is the default of the outer one.
    return IniReadInt(profile, key, IniReadInt(kConfigSection, key, fallback));
}

std::string ReadSessionString(const char* profile, const char* key, size_t capacity) {
    return IniReadString(profile, key, IniReadString(kConfigSection, key, "", capacity).c_str(), capacity);
}

int ReadConfigString(const char* key, const char* def, char* out, size_t capacity) {
    return IniReadString(kConfigSection, key, def, out, capacity);
}

std::string ReadConfigString(const char* key, const char* def, size_t capacity) {
    return IniReadString(kConfigSection, key, def, capacity);
}

void WriteConfigString(const char* key, const char* value) {
    if (value)
        IniWriteString(kConfigSection, key, value);
    else
        IniRemoveKey(kConfigSection, key);
}

void SaveSessionName(const char* name) { WriteConfigString("SESSION", name); }
