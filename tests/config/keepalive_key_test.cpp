#include "config/config_fixture.h"
#include "common/ini_file.h"
#include "config/session_profiles.h"

namespace {

class KeepAliveKeyTest : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        g_options.ini_path = dir_ + "/TARNWICK.INI";
    }
};

// KEEPALIVE layers over _config_ like the other session keys, and a
// profile is saved with it only where it differs from the program-wide
// value.
TEST_F(KeepAliveKeyTest, LayeredOverTheProgramWideValue) {
    struct Case {
        const char* name;
        const char* file;
        int loaded;
        int saved;           // the value then saved
        const char* stored;  // the profile's line after the save, "" for none
    };
    const Case cases[] = {
        {"off by default", "[p]\nHOST=h\n", 0, 0, ""},
        {"the profile's own", "[p]\nHOST=h\nKEEPALIVE=60\n", 60, 60, "60"},
        {"from _config_", "[_config_]\nKEEPALIVE=120\n[p]\nHOST=h\n", 120, 120, ""},
        {"off over _config_", "[_config_]\nKEEPALIVE=120\n[p]\nHOST=h\nKEEPALIVE=0\n", 0, 0, "0"},
        {"switched off", "[p]\nHOST=h\nKEEPALIVE=30\n", 30, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(g_options.ini_path, c.file);
        SessionProfile p;
        std::strcpy(p.name, "p");
        LoadSessionProfile(p);
        EXPECT_EQ(p.keepalive, c.loaded);
        p.keepalive = c.saved;
        SaveSessionProfile(p);
        EXPECT_EQ(IniReadString("p", "KEEPALIVE", "", 8), c.stored);
    }
}

}  // namespace
