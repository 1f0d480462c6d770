/*
 * Checks that session keys of a profile are read through the program-wide section [_config_] and
 * written back as differences from it. Number-like keys share one table: each row names a Key,
 * whose get and set functions let one loop handle them all. A row writes an INI text, loads it
 * into a window profile and a command-line profile, changes the former, saves it and reads the
 * line back. CHARSET runs separately, since an empty text can itself be a stored value.
 */
#include "config/config_fixture.h"
#include "app/url_profile.h"
#include "common/ini_file.h"
#include "config/session_profiles.h"

namespace {

class LayeredProfileKeysTest : public ConfigTest {
protected:
    // The path is set after the base SetUp, so each test reads and writes an INI file under dir_
    // whatever the base left in g_options.
    void SetUp() override {
        ConfigTest::SetUp();
        g_options.ini_path = dir_ + "/TARNWICK.INI";
    }
};

// One session key of a profile, read and set as a number.
struct Key {
    const char* name;
    // Returns int whatever the field's type, so flags and numbers are compared against one
    // expected column.
    int (*get)(const SessionProfile&);
    void (*set)(SessionProfile&, int);
};

// TLS has more values than on and off (the table uses 0 to 3), so the number is passed through,
// unlike the flags below, which are reduced with v != 0.
const Key kTls{"TLS", [](const SessionProfile& p) { return int{p.tls}; },
               [](SessionProfile& p, int v) { p.tls = v; }};
const Key kFeat{"FEAT", [](const SessionProfile& p) { return int{p.features}; },
                [](SessionProfile& p, int v) { p.features = v != 0; }};
const Key kEpsv{"EPSV", [](const SessionProfile& p) { return int{p.extended_passive}; },
                [](SessionProfile& p, int v) { p.extended_passive = v != 0; }};
const Key kKeepTime{"KEEPTIME", [](const SessionProfile& p) { return int{p.keep_time}; },
                    [](SessionProfile& p, int v) { p.keep_time = v != 0; }};
const Key kKeepAlive{"KEEPALIVE", [](const SessionProfile& p) { return int{p.keepalive}; },
                     [](SessionProfile& p, int v) { p.keepalive = v; }};

// The session keys layer over _config_, for the window's profiles and for
// a command-line transfer to a profile's host alike, and a profile is saved
// with them only where they differ from the program-wide value, so a
// profile that keeps the defaults keeps the lines it had.
TEST_F(LayeredProfileKeysTest, LayeredOverTheProgramWideValue) {
    struct Case {
        const char* name;
        // A reference to one of the constants above, which outlive the table.
        const Key& key;
        const char* file;
        int loaded;
        int saved;           // the value then saved
        const char* stored;  // the profile's line for the key after the save, "" for none
    };
    // What is stored depends on the program-wide value, not on whether a key is on or off. Setting
    // FEAT to 1 over _config_ FEAT=0 stores "1", while 1 with no _config_ line stores nothing, as
    // 1 is the default. EPSV defaults to 0, so switching it off removes the profile's EPSV=1 line.
    const Case cases[] = {
        {"TLS none anywhere", kTls, "[p]\nHOST=h\n", 0, 0, ""},
        {"TLS profile's own", kTls, "[p]\nHOST=h\nTLS=2\n", 2, 2, "2"},
        {"TLS from _config_", kTls, "[_config_]\nTLS=1\n[p]\nHOST=h\n", 1, 1, ""},
        {"TLS profile over _config_", kTls, "[_config_]\nTLS=1\n[p]\nHOST=h\nTLS=0\n", 0, 0, "0"},
        {"TLS changed to none", kTls, "[p]\nHOST=h\nTLS=3\n", 3, 0, ""},
        {"FEAT on by default", kFeat, "[p]\nHOST=h\n", 1, 1, ""},
        {"FEAT off in the profile", kFeat, "[p]\nHOST=h\nFEAT=0\n", 0, 0, "0"},
        {"FEAT off from _config_", kFeat, "[_config_]\nFEAT=0\n[p]\nHOST=h\n", 0, 0, ""},
        {"FEAT on over _config_", kFeat, "[_config_]\nFEAT=0\n[p]\nHOST=h\n", 0, 1, "1"},
        {"FEAT switched off", kFeat, "[p]\nHOST=h\n", 1, 0, "0"},
        {"EPSV off by default", kEpsv, "[p]\nHOST=h\n", 0, 0, ""},
        {"EPSV on in the profile", kEpsv, "[p]\nHOST=h\nEPSV=1\n", 1, 1, "1"},
        {"EPSV on from _config_", kEpsv, "[_config_]\nEPSV=1\n[p]\nHOST=h\n", 1, 1, ""},
        {"EPSV off over _config_", kEpsv, "[_config_]\nEPSV=1\n[p]\nHOST=h\n", 1, 0, "0"},
        {"EPSV switched off", kEpsv, "[p]\nHOST=h\nEPSV=1\n", 1, 0, ""},
        {"KEEPTIME on by default", kKeepTime, "[p]\nHOST=h\n", 1, 1, ""},
        {"KEEPTIME off in the profile", kKeepTime, "[p]\nHOST=h\nKEEPTIME=0\n", 0, 0, "0"},
        {"KEEPTIME off from _config_", kKeepTime, "[_config_]\nKEEPTIME=0\n[p]\nHOST=h\n", 0, 0, ""},
        {"KEEPTIME on over _config_", kKeepTime, "[_config_]\nKEEPTIME=0\n[p]\nHOST=h\n", 0, 1, "1"},
        {"KEEPTIME switched off", kKeepTime, "[p]\nHOST=h\n", 1, 0, "0"},
        {"KEEPALIVE off by default", kKeepAlive, "[p]\nHOST=h\n", 0, 0, ""},
        {"KEEPALIVE the profile's own", kKeepAlive, "[p]\nHOST=h\nKEEPALIVE=60\n", 60, 60, "60"},
        {"KEEPALIVE from _config_", kKeepAlive, "[_config_]\nKEEPALIVE=120\n[p]\nHOST=h\n", 120, 120, ""},
        {"KEEPALIVE off over _config_", kKeepAlive, "[_config_]\nKEEPALIVE=120\n[p]\nHOST=h\nKEEPALIVE=0\n", 0,
         0, "0"},
        {"KEEPALIVE switched off", kKeepAlive, "[p]\nHOST=h\nKEEPALIVE=30\n", 30, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(g_options.ini_path, c.file);
        SessionProfile p;
        // The name selects the INI section, so it must be set before the load.
        std::strcpy(p.name, "p");
        LoadSessionProfile(p);
        EXPECT_EQ(c.key.get(p), c.loaded);
        SessionProfile from_url;
        // The request's host "p" matches the section name, not its HOST value "h". This load comes
        // before the save, so it sees the row's own text.
        LoadUrlProfile(from_url, TransferRequest{.host_name = "p"});
        EXPECT_EQ(c.key.get(from_url), c.loaded) << "a command-line transfer to the profile's host";
        c.key.set(p, c.saved);
        SaveSessionProfile(p);
        EXPECT_EQ(IniReadString("p", c.key.name, "", 8), c.stored);
    }
}

// The server's character set is a text key that layers the same way.
TEST_F(LayeredProfileKeysTest, CharsetLayersAndIsSavedWhereItDiffers) {
    struct Case {
        const char* name;
        const char* file;
        const char* loaded;
        const char* saved;
        // "-" stands for a missing line here because "" is a possible stored value.
        const char* stored;  // the profile's line after the save, "-" for none
    };
    // Clearing a charset has two outcomes. Over _config_ CP1251 the empty text differs, so an
    // empty CHARSET line is kept to hide CP1251; with no program-wide value it equals the default
    // and the line goes.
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
        // Loading again proves the round trip: in "cleared over _config_" the empty line must win,
        // or CP1251 would return.
        LoadSessionProfile(p);
        EXPECT_STREQ(p.charset, c.saved);
    }
}

}  // namespace
