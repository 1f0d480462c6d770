#include "config/config_fixture.h"
#include "common/ini_file.h"
#include "config/session_profiles.h"

namespace {

class LayeredProfileKeysTest : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        g_options.ini_path = dir_ + "/TARNWICK.INI";
    }
};

// TLS and FEAT layer like the other session keys, and a profile is saved
// with them only where they differ from the program-wide value, so a
// profile that keeps the defaults keeps the lines it had.
TEST_F(LayeredProfileKeysTest, LayeredOverTheProgramWideValue) {
    struct Case {
        const char* name;
        const char* key;
        const char* file;
        int loaded;
        int saved;           // the value then saved
        const char* stored;  // the profile's line for the key after the save, "" for none
    };
    const Case cases[] = {
        {"TLS none anywhere", "TLS", "[p]\nHOST=h\n", 0, 0, ""},
        {"TLS profile's own", "TLS", "[p]\nHOST=h\nTLS=2\n", 2, 2, "2"},
        {"TLS from _config_", "TLS", "[_config_]\nTLS=1\n[p]\nHOST=h\n", 1, 1, ""},
        {"TLS profile over _config_", "TLS", "[_config_]\nTLS=1\n[p]\nHOST=h\nTLS=0\n", 0, 0, "0"},
        {"TLS changed to none", "TLS", "[p]\nHOST=h\nTLS=3\n", 3, 0, ""},
        {"FEAT on by default", "FEAT", "[p]\nHOST=h\n", 1, 1, ""},
        {"FEAT off in the profile", "FEAT", "[p]\nHOST=h\nFEAT=0\n", 0, 0, "0"},
        {"FEAT off from _config_", "FEAT", "[_config_]\nFEAT=0\n[p]\nHOST=h\n", 0, 0, ""},
        {"FEAT on over _config_", "FEAT", "[_config_]\nFEAT=0\n[p]\nHOST=h\n", 0, 1, "1"},
        {"FEAT switched off", "FEAT", "[p]\nHOST=h\n", 1, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(g_options.ini_path, c.file);
        SessionProfile p;
        std::strcpy(p.name, "p");
        LoadSessionProfile(p);
        const bool tls = std::string(c.key) == "TLS";
        EXPECT_EQ(tls ? p.tls : int{p.features}, c.loaded);
        if (tls)
            p.tls = c.saved;
        else
            p.features = c.saved != 0;
        SaveSessionProfile(p);
        EXPECT_EQ(IniReadString("p", c.key, "", 8), c.stored);
    }
}

// The server's character set is a text key that layers the same way.
TEST_F(LayeredProfileKeysTest, CharsetLayersAndIsSavedWhereItDiffers) {
    struct Case {
        const char* name;
        const char* file;
        const char* loaded;
        const char* saved;
        const char* stored;  // the profile's line after the save, "-" for none
    };
    const Case cases[] = {
        {"none anywhere", "[p]\nHOST=h\n", "", "", "-"},
        {"profile's own", "[p]\nHOST=h\nCHARSET=ISO-8859-1\n", "ISO-8859-1", "ISO-8859-1", "ISO-8859-1"},
        {"from _config_", "[_config_]\nCHARSET=CP1251\n[p]\nHOST=h\n", "CP1251", "CP1251", "-"},
        {"profile over _config_", "[_config_]\nCHARSET=CP1251\n[p]\nHOST=h\nCHARSET=SHIFT_JIS\n", "SHIFT_JIS",
         "SHIFT_JIS", "SHIFT_JIS"},
        {"cleared over _config_", "[_config_]\nCHARSET=CP1251\n[p]\nHOST=h\n", "CP1251", "", ""},
        {"cleared", "[p]\nHOST=h\nCHARSET=EUC-JP\n", "EUC-JP", "", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(g_options.ini_path, c.file);
        SessionProfile p;
        std::strcpy(p.name, "p");
        LoadSessionProfile(p);
        EXPECT_STREQ(p.charset, c.loaded);
        std::strcpy(p.charset, c.saved);
        SaveSessionProfile(p);
        EXPECT_EQ(IniReadString("p", "CHARSET", "-", 32), c.stored);
        LoadSessionProfile(p);
        EXPECT_STREQ(p.charset, c.saved);
    }
}

}  // namespace
