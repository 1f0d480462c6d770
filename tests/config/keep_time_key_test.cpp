#include "app/url_profile.h"
#include "common/ini_file.h"
#include "config/config_fixture.h"
#include "config/session_profiles.h"

namespace {

class KeepTimeKeyTest : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        g_options.ini_path = dir_ + "/TARNWICK.INI";
    }
};

struct KeyCase {
    const char* name;
    const char* file;
    bool loaded;
    bool saved;          // the value then saved
    const char* stored;  // the profile's KEEPTIME line after the save, "" for none
};

class KeepTimeLayers : public KeepTimeKeyTest, public testing::WithParamInterface<KeyCase> {};

// Layered like MLSD: saved only where it differs from _config_, so a
// profile that keeps the default keeps the lines it had.
TEST_P(KeepTimeLayers, LoadedAndSavedOverTheProgramWideValue) {
    const KeyCase& c = GetParam();
    Put(g_options.ini_path, c.file);
    SessionProfile p;
    std::strcpy(p.name, "p");
    LoadSessionProfile(p);
    EXPECT_EQ(p.keep_time, c.loaded);

    SessionProfile from_url;
    LoadUrlProfile(from_url, TransferRequest{.host_name = "p"});
    EXPECT_EQ(from_url.keep_time, c.loaded) << "a command-line transfer to the profile's host";

    p.keep_time = c.saved;
    SaveSessionProfile(p);
    EXPECT_EQ(IniReadString("p", "KEEPTIME", "", 8), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepTimeLayers,
    testing::Values(KeyCase{"on_by_default", "[p]\nHOST=h\n", true, true, ""},
                    KeyCase{"off_in_the_profile", "[p]\nHOST=h\nKEEPTIME=0\n", false, false, "0"},
                    KeyCase{"off_from_config", "[_config_]\nKEEPTIME=0\n[p]\nHOST=h\n", false, false, ""},
                    KeyCase{"on_over_config", "[_config_]\nKEEPTIME=0\n[p]\nHOST=h\n", false, true, "1"},
                    KeyCase{"switched_off", "[p]\nHOST=h\n", true, false, "0"}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

}  // namespace
