#include "config/config_fixture.h"
#include "common/ini_file.h"
#include "config/session_profiles.h"

namespace {

class TlsProfileTest : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        g_options.ini_path = dir_ + "/TARNWICK.INI";
    }
};

// TLS layers like the other session keys, and a profile is saved with it
// only where it differs from the program-wide value, so a profile without
// TLS keeps the lines it had.
TEST_F(TlsProfileTest, LayeredOverTheProgramWideValue) {
    struct Case {
        const char* name;
        const char* file;
        int loaded;
        int saved;           // the value then saved
        const char* stored;  // the profile's TLS line after the save, "" for none
    };
    const Case cases[] = {
        {"none anywhere", "[p]\nHOST=h\n", 0, 0, ""},
        {"profile's own", "[p]\nHOST=h\nTLS=2\n", 2, 2, "2"},
        {"from _config_", "[_config_]\nTLS=1\n[p]\nHOST=h\n", 1, 1, ""},
        {"profile over _config_", "[_config_]\nTLS=1\n[p]\nHOST=h\nTLS=0\n", 0, 0, "0"},
        {"changed to none", "[p]\nHOST=h\nTLS=3\n", 3, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(g_options.ini_path, c.file);
        SessionProfile p;
        std::strcpy(p.name, "p");
        LoadSessionProfile(p);
        EXPECT_EQ(p.tls, c.loaded);
        p.tls = c.saved;
        SaveSessionProfile(p);
        EXPECT_EQ(IniReadString("p", "TLS", "", 8), c.stored);
    }
}

}  // namespace
