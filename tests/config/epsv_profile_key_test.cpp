#include "config/config_fixture.h"
#include "common/ini_file.h"
#include "config/session_profiles.h"

namespace {

class EpsvProfileKeyTest : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        g_options.ini_path = dir_ + "/TARNWICK.INI";
    }
};

// EPSV layers over _config_ like MLSD, and is saved only where it differs
// from the program-wide value.
TEST_F(EpsvProfileKeyTest, LayeredOverTheProgramWideValue) {
    struct Case {
        const char* name;
        const char* file;
        bool loaded;
        bool saved;
        const char* stored;  // the profile's EPSV line after the save, "" for none
    };
    const Case cases[] = {
        {"off by default", "[p]\nHOST=h\n", false, false, ""},
        {"on in the profile", "[p]\nHOST=h\nEPSV=1\n", true, true, "1"},
        {"on from _config_", "[_config_]\nEPSV=1\n[p]\nHOST=h\n", true, true, ""},
        {"off over _config_", "[_config_]\nEPSV=1\n[p]\nHOST=h\n", true, false, "0"},
        {"switched on", "[p]\nHOST=h\n", false, true, "1"},
        {"switched off", "[p]\nHOST=h\nEPSV=1\n", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(g_options.ini_path, c.file);
        SessionProfile p;
        std::strcpy(p.name, "p");
        LoadSessionProfile(p);
        EXPECT_EQ(p.extended_passive, c.loaded);
        p.extended_passive = c.saved;
        SaveSessionProfile(p);
        EXPECT_EQ(IniReadString("p", "EPSV", "", 8), c.stored);
    }
}

}  // namespace
