/*
 * Drives the DLG_ADV_CONNECT dialog with scripted clicks and typing, then compares the global
 * working profile, the firewall texts in memory and the INI file with what the user did. A test
 * seeds the globals and the file first, since the dialog fills its fields from them on opening.
 * The script's checks run while the dialog is up; those after Run see what OK stored or Cancel
 * dropped. The last test reads the dialog's template instead of running it.
 */
#include "common/ini_file.h"
#include "common/stored_password.h"
#include "config/advanced_profile_dialog.h"
#include "config/config_fixture.h"
#include "config/profile_dialog.h"
#include "config/session_profiles.h"
#include "resources/dialog_template.h"

namespace {

using gui::memory::MemoryDialog;

enum : int {
    kFwHost = 106,
    kFwUser = 108,
    kFwPassword = 109,
    kSavePassword = 113,
    kRemotePort = 117,
    kFwPort = 118,
    kUseFirewall = 120,
    kSiteHostname = 901,
    kUserAfterLogon = 902,
    kUserNoLogon = 903,
    kProxyOpen = 904,
    kInitCommand = 909,
    kRetries = 835,
    kPassive = 836,
    kTimeout = 4040,
};

class AdvancedDialogTest : public ConfigTest {
protected:
    // The base SetUp goes first because it creates dir_ and resets g_options, which would wipe an
    // ini_path set earlier. The firewall texts and the profile are globals that outlive a test, so
    // they are cleared here. The name "work" is the INI section the profile is saved under.
    void SetUp() override {
        ConfigTest::SetUp();
        g_options.ini_path = dir_ + "/TARNWICK.INI";
        g_firewall = FirewallTexts{};
        g_work_profile = SessionProfile{};
        std::strcpy(g_work_profile.name, "work");
    }
    // The script has to be registered before the dialog starts, as it plays the user's part during
    // the call. The result is 1 after OK and 0 after Cancel.
    int Run(std::function<void(MemoryDialog&)> script) {
        platform_.ScriptDialog("DLG_ADV_CONNECT", std::move(script));
        return RunAdvancedProfileDialog();
    }
};

TEST_F(AdvancedDialogTest, OpeningShowsTheWorkingCopyAndTheFirewallSection) {
    // The stored password is encoded together with the user name, so UID and PWD have to belong
    // together for "fwpw" to show.
    Put(g_options.ini_path, "[FIREWALL]\nHOST=fw.example\nUID=fwuser\nPWD=" +
                                EncodeStoredPassword("fwuser", "fwpw") + "\nPORT=1080\nFIRETYPE=3\n");
    g_work_profile.retries = 3;
    g_work_profile.timeout = 30;
    g_work_profile.port = 2121;
    g_work_profile.passive = true;
    std::strcpy(g_work_profile.init_cmd, "SITE IDLE 60");
    int result = Run([](MemoryDialog& d) {
        EXPECT_EQ(d.GetText(kRetries), "3");
        EXPECT_EQ(d.GetText(kTimeout), "30");
        EXPECT_EQ(d.GetText(kRemotePort), "2121");
        EXPECT_TRUE(d.IsChecked(kPassive));
        EXPECT_EQ(d.GetText(kInitCommand), "SITE IDLE 60");
        EXPECT_FALSE(d.IsChecked(kUseFirewall));
        EXPECT_EQ(d.GetText(kFwHost), "fw.example");
        EXPECT_EQ(d.GetText(kFwUser), "fwuser");
        EXPECT_EQ(d.GetText(kFwPassword), "fwpw");
        EXPECT_EQ(d.GetText(kFwPort), "1080");
        EXPECT_TRUE(d.IsChecked(kSavePassword));
        // FIRETYPE=3 selects this button; kUserNoLogon goes with 2 and kSiteHostname with 0.
        EXPECT_TRUE(d.IsChecked(kProxyOpen));
        // Use Firewall decides whether the firewall fields can be edited.
        for (int id : {kFwHost, kFwUser, kFwPassword, kFwPort, kSiteHostname, kProxyOpen})
            EXPECT_FALSE(d.IsEnabled(id)) << id;
        EXPECT_TRUE(d.IsEnabled(kSavePassword));
        d.Click(kUseFirewall);
        for (int id : {kFwHost, kFwUser, kFwPassword, kFwPort, kSiteHostname, kProxyOpen})
            EXPECT_TRUE(d.IsEnabled(id)) << id;
        // This edit is there to be dropped: after Cancel the profile must still hold 3 retries and
        // no firewall.
        d.Type(kRetries, "7");
        d.Click(gui::kIdCancel);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(g_work_profile.retries, 3);
    EXPECT_FALSE(g_work_profile.use_firewall);
}

// HOST decides the source of the fields. Without it the section's UID is not shown either, and the
// user field takes the empty text from g_firewall.
TEST_F(AdvancedDialogTest, WithoutAFirewallHostTheTextsInMemoryAreShown) {
    Put(g_options.ini_path, "[FIREWALL]\nUID=ignored\nFIRETYPE=0\n");
    std::strcpy(g_firewall.host, "typed.example");
    std::strcpy(g_firewall.password, "typed");
    Run([](MemoryDialog& d) {
        EXPECT_EQ(d.GetText(kFwHost), "typed.example");
        EXPECT_EQ(d.GetText(kFwUser), "");
        EXPECT_EQ(d.GetText(kFwPassword), "typed");
        EXPECT_EQ(d.GetText(kFwPort), "");
        EXPECT_TRUE(d.IsChecked(kSiteHostname));
    });
}

TEST_F(AdvancedDialogTest, OkCorrectsTheNumbers) {
    struct Case {
        const char* retries;
        const char* timeout;
        const char* port;
        const char* fw_port;  // null: no firewall
        int32_t want_retries, want_timeout, want_port;
    };
    // Retries are capped at 20, and a timeout of 0 becomes 65. A remote port of 5 falls back to 21
    // while 10 is kept. The firewall port has a higher floor: 25 falls back to 21, but 28 stays.
    const Case cases[] = {
        {"50", "0", "5", nullptr, 20, 65, 21},     {"20", "30", "10", nullptr, 20, 30, 10},
        {"x", "", " 2121 ", nullptr, 0, 65, 2121},  // no number reads as 0
        {"1", "5", "2121", "25", 1, 5, 21},         // the firewall port becomes the port
        {"1", "5", "2121", "28", 1, 5, 28},        {"1", "5", "2121", "1080", 1, 5, 1080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port + std::string(" ") + (c.fw_port ? c.fw_port : "-"));
        int result = Run([&c](MemoryDialog& d) {
            d.Type(kRetries, c.retries);
            d.Type(kTimeout, c.timeout);
            d.Type(kRemotePort, c.port);
            if (c.fw_port) {
                d.Click(kUseFirewall);
                d.Type(kFwHost, "fw.example");
                d.Type(kFwPort, c.fw_port);
            }
            d.Click(gui::kIdOk);
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(g_work_profile.retries, c.want_retries);
        EXPECT_EQ(g_work_profile.timeout, c.want_timeout);
        EXPECT_EQ(g_work_profile.port, c.want_port);
        // With a firewall the corrected port, not the typed one, must reach the section too: 25 is
        // stored as 21.
        if (c.fw_port) { EXPECT_EQ(IniReadInt(kFirewallSection, "PORT", 0), c.want_port); }
        // The dialog opens with the profile's flag, so a flag left on would make the next case's
        // click switch the firewall off. Emptying the file keeps this case's section out of the
        // next one.
        g_work_profile.use_firewall = false;
        Put(g_options.ini_path, "");
    }
}

// Two runs in a row, the second opening on what the first wrote. The first drops the old stored
// password, the second stores a new one, and saving the profile then shows that it took over the
// firewall's port and type.
TEST_F(AdvancedDialogTest, OkWithFirewallWritesTheSectionAndTheProfileFollows) {
    Put(g_options.ini_path, "[FIREWALL]\nHOST=old\nPWD=1234\n");
    Run([](MemoryDialog& d) {
        d.Click(kUseFirewall);
        EXPECT_TRUE(d.IsChecked(kSavePassword));  // the old section stores one
        // Unchecking this must remove the old PWD line, although a password is typed below. The
        // typed one still reaches g_firewall for use in memory.
        d.Click(kSavePassword);
        d.Type(kFwHost, "fw.example");
        d.Type(kFwUser, "fwuser");
        d.Type(kFwPassword, "fwpw");
        d.Click(kUserNoLogon);
        d.Type(kFwPort, "1080");
        d.Click(kPassive);
        d.Type(kInitCommand, "SITE IDLE 60");
        d.Click(gui::kIdOk);
    });
    EXPECT_TRUE(g_work_profile.use_firewall);
    EXPECT_TRUE(g_work_profile.passive);
    EXPECT_STREQ(g_work_profile.init_cmd, "SITE IDLE 60");
    EXPECT_EQ(g_work_profile.firewall_type, 2);
    EXPECT_STREQ(g_firewall.host, "fw.example");
    EXPECT_STREQ(g_firewall.password, "fwpw");
    FirewallSection fw = ReadFirewallSection();
    EXPECT_EQ(fw.host, "fw.example");
    EXPECT_EQ(fw.user, "fwuser");
    EXPECT_FALSE(fw.has_password);
    EXPECT_EQ(fw.type, 2);
    EXPECT_EQ(fw.port, 1080);

    Run([](MemoryDialog& d) {
        d.Click(kUseFirewall);  // shown checked now: this unchecks it
        d.Click(kUseFirewall);
        EXPECT_FALSE(d.IsChecked(kSavePassword));
        // The section has a HOST now, so the fields come from the file and the "fwpw" still held
        // in g_firewall is not used.
        EXPECT_EQ(d.GetText(kFwPassword), "");  // not stored, so not shown again
        d.Type(kFwPassword, "fwpw");
        d.Click(kSavePassword);
        d.Click(gui::kIdOk);
    });
    EXPECT_EQ(IniReadString(kFirewallSection, "PWD", "", 160), EncodeStoredPassword("fwuser", "fwpw"));

    // The remote port was never typed here; 1080 comes from the firewall port and type 2 from
    // kUserNoLogon.
    SaveSessionProfile(g_work_profile);
    EXPECT_EQ(IniReadInt("work", "PORT", 0), 1080);
    EXPECT_EQ(IniReadInt("work", "FIRETYPE", 0), 2);
}

TEST_F(AdvancedDialogTest, OkWithoutFirewallLeavesTheSectionAlone) {
    Put(g_options.ini_path, "[FIREWALL]\nHOST=fw.example\nPORT=1080\n");
    g_work_profile.use_firewall = true;
    Run([](MemoryDialog& d) {
        // The flag was set above, so this click clears it. The host typed next must then not
        // replace the one in the file.
        d.Click(kUseFirewall);
        d.Type(kFwHost, "other");
        d.Click(gui::kIdOk);
    });
    EXPECT_FALSE(g_work_profile.use_firewall);
    EXPECT_EQ(IniReadString(kFirewallSection, "HOST", "", 80), "fw.example");
}

// The help button and F1 lead to different topics, 35 and 30, in the order they were used.
TEST_F(AdvancedDialogTest, HelpTopics) {
    Run([](MemoryDialog& d) {
        d.Click(9041);
        d.PressKey(gui::kKeyF1);
    });
    ASSERT_EQ(platform_.HelpCalls().size(), 2u);
    EXPECT_EQ(platform_.HelpCalls()[0].topic, 35);
    EXPECT_EQ(platform_.HelpCalls()[1].topic, 30);
}

}  // namespace

namespace {

// The list position is the mode number: mode 2 shows the third entry, and picking position 3
// stores 3, but only through OK.
TEST_F(AdvancedDialogTest, TlsChoiceShowsAndSetsTheProfilesMode) {
    g_work_profile.tls = 2;
    Run([](MemoryDialog& d) {
        EXPECT_EQ(d.List(4050)->GetCount(), 4);
        EXPECT_EQ(d.List(4050)->GetText(d.List(4050)->GetCurSel()), "TLS required");
        d.SelectItem(4050, 3);
        d.Click(gui::kIdCancel);
    });
    EXPECT_EQ(g_work_profile.tls, 2);
    Run([](MemoryDialog& d) {
        d.SelectItem(4050, 3);
        d.Click(gui::kIdOk);
    });
    EXPECT_EQ(g_work_profile.tls, 3);
}

// The TLS control and its label found room among the others: no two
// controls of the dialog cover each other.
TEST_F(AdvancedDialogTest, NoControlsOverlap) {
    const gui::DialogTemplate* t = gui::FindDialogTemplate("DLG_ADV_CONNECT");
    ASSERT_NE(t, nullptr);
    // A drop-down list's height is that of its open list; closed, one line.
    auto bottom = [](const gui::ControlTemplate& c) {
        return c.y + (c.kind == gui::ControlKind::ComboBox ? 12 : c.height);
    };
    const auto& cs = t->controls;
    for (size_t i = 0; i < cs.size(); ++i) {
        // Group boxes are frames drawn around other controls, so they overlap by design and are
        // left out on both sides of the comparison.
        if (cs[i].kind == gui::ControlKind::GroupBox) continue;
        EXPECT_LE(cs[i].x + cs[i].width, t->width) << cs[i].text;
        for (size_t j = i + 1; j < cs.size(); ++j) {
            if (cs[j].kind == gui::ControlKind::GroupBox) continue;
            // Two rectangles are apart if one ends at or before the other's start in either
            // direction. Touching edges pass: a closed list at y 10 ends at 22, and a control at y
            // 22 is clear of it.
            bool apart = cs[i].x + cs[i].width <= cs[j].x || cs[j].x + cs[j].width <= cs[i].x ||
                         bottom(cs[i]) <= cs[j].y || bottom(cs[j]) <= cs[i].y;
            EXPECT_TRUE(apart) << cs[i].text << " / " << cs[j].text;
        }
    }
}

}  // namespace
