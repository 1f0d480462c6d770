#include "common/ini_file.h"
#include "config/config_fixture.h"
#include "config/profile_dialog.h"
#include "config/session_profiles.h"

namespace {

using gui::memory::MemoryDialog;

enum : int {
    kSave = 101,
    kDelete = 102,
    kNew = 103,
    kName = 105,
    kHost = 106,
    kHostType = 107,
    kUser = 108,
    kPassword = 109,
    kRemoteDir = 110,
    kAnonymous = 111,
    kSavePassword = 113,
    kAccount = 119,
    kLocalDir = 832,
    kAutoSave = 837,
    kAdvanced = 913,
    kHelp = 9041,
};

class ProfileDialogTest : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        g_options.ini_path = dir_ + "/TARNWICK.INI";
        g_firewall = FirewallTexts{};
        g_work_profile = SessionProfile{};
        Put(g_options.ini_path,
            "[work]\nHOST=ftp.example\nUID=guest\nPWD=616365\nACT=acct\nTYPE=6010\nDIR=/pub\nLOCDIR=/tmp\n"
            "[home]\nHOST=home.example\nUID=me\n"
            "[zeta]\nHOST=zeta.example\nUID=z\n");
        std::strcpy(g_live_profile.name, "work");
        std::strcpy(g_live_profile.host, "ftp.example");
        std::strcpy(g_live_profile.password, "typed at the prompt");
    }
    // Runs the dialog with the script as its user.
    int Run(std::function<void(MemoryDialog&)> script) {
        platform_.ScriptDialog("DLG_HOST", std::move(script));
        return RunProfileDialog();
    }
    static std::vector<std::string> Names(MemoryDialog& d) {
        std::vector<std::string> out;
        for (int i = 0; i < d.List(kName)->GetCount(); ++i) out.push_back(d.List(kName)->GetText(i));
        return out;
    }
    static void ExpectShows(MemoryDialog& d, const char* host, const char* user, const char* password) {
        EXPECT_EQ(d.GetText(kHost), host);
        EXPECT_EQ(d.GetText(kUser), user);
        EXPECT_EQ(d.GetText(kPassword), password);
    }
};

TEST_F(ProfileDialogTest, OpeningShowsTheStoredProfile) {
    g_options.autosave = true;
    int result = Run([](MemoryDialog& d) {
        EXPECT_EQ(Names(d), (std::vector<std::string>{"home", "work", "zeta"}));
        EXPECT_EQ(d.List(kHostType)->GetCount(), 32);
        EXPECT_EQ(d.List(kHostType)->GetText(0), "Automatic detect");
        EXPECT_EQ(d.GetText(kName), "work");
        // What is stored, not what the session typed.
        ExpectShows(d, "ftp.example", "guest", "abc");
        EXPECT_EQ(d.GetText(kHostType), "UNIX (standard)");
        EXPECT_EQ(d.GetText(kAccount), "acct");
        EXPECT_EQ(d.GetText(kRemoteDir), "/pub");
        EXPECT_EQ(d.GetText(kLocalDir), "/tmp");
        EXPECT_TRUE(d.IsChecked(kSavePassword));
        EXPECT_FALSE(d.IsChecked(kAnonymous));
        EXPECT_TRUE(d.IsChecked(kAutoSave));
        d.Click(kHelp);
        d.PressKey(gui::kKeyF2);
    });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(platform_.HelpCalls().size(), 2u);
    EXPECT_EQ(platform_.HelpCalls()[0].topic, 30);
    EXPECT_EQ(platform_.HelpCalls()[1].topic, 30);
}

TEST_F(ProfileDialogTest, ChoosingAStoredNameShowsItAndAnUnknownNameChangesNothingElse) {
    int result = Run([](MemoryDialog& d) {
        d.SelectItem(kName, 0);
        ExpectShows(d, "home.example", "me", "");
        EXPECT_EQ(d.GetText(kHostType), "Automatic detect");
        d.Type(kName, "zeta");
        ExpectShows(d, "zeta.example", "z", "");
        d.Type(kName, "nowhere");
        ExpectShows(d, "zeta.example", "z", "");
        d.Click(gui::kIdOk);
    });
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(g_work_profile.name, "nowhere");
    EXPECT_STREQ(g_work_profile.host, "zeta.example");
    // OK without AUTOSAVE writes nothing.
    EXPECT_TRUE(IniReadString("nowhere", "HOST", "", 80).empty());
}

TEST_F(ProfileDialogTest, SaveWithoutANameUsesTheHostAndKeepsTheDialogOpen) {
    int result = Run([](MemoryDialog& d) {
        d.Type(kName, "");
        d.Type(kHost, "new.example");
        d.Click(kSave);
        EXPECT_FALSE(d.Ended());
        EXPECT_EQ(d.FocusId(), kName);
        d.Click(kSave);
        EXPECT_EQ(Names(d), (std::vector<std::string>{"home", "new.example", "work", "zeta"}));
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(IniReadString("new.example", "HOST", "", 80), "new.example");
    EXPECT_EQ(IniReadString("new.example", "UID", "", 80), "guest");
}

TEST_F(ProfileDialogTest, OkReadsTheFieldsAndSavesOnlyWithAutoSave) {
    int result = Run([](MemoryDialog& d) {
        d.Type(kUser, "joe");
        d.Type(kPassword, "pw");
        d.Type(kAccount, "");
        d.Click(kSavePassword);
        d.SelectItem(kHostType, 19);
        d.Type(kRemoteDir, "/r");
        d.Type(kLocalDir, "/l");
        d.Click(kAutoSave);
        d.Click(gui::kIdOk);
    });
    EXPECT_EQ(result, 1);
    const SessionProfile& w = g_work_profile;
    EXPECT_STREQ(w.name, "work");
    EXPECT_STREQ(w.user, "joe");
    EXPECT_STREQ(w.password, "pw");
    EXPECT_STREQ(w.account, "");
    EXPECT_FALSE(w.save_password);
    EXPECT_EQ(w.host_type, 6019);
    EXPECT_STREQ(w.remote_dir, "/r");
    EXPECT_STREQ(w.local_dir, "/l");
    EXPECT_TRUE(g_options.autosave);
    EXPECT_EQ(IniReadString("work", "UID", "", 80), "joe");
    EXPECT_EQ(IniReadString("work", "PWD", "(none)", 160), "(none)");
    // The dialog's check box holds for this run only.
    EXPECT_EQ(IniReadString(kConfigSection, "AUTOSAVE", "(none)", 8), "(none)");
}

TEST_F(ProfileDialogTest, CancelKeepsTheLiveProfileButNotTheFirewallSection) {
    SessionProfile before = g_live_profile;
    platform_.ScriptDialog("DLG_ADV_CONNECT", [](MemoryDialog& d) {
        d.Click(120);
        d.Type(106, "fw.example");
        d.Type(118, "1080");
        d.Click(gui::kIdOk);
    });
    int result = Run([](MemoryDialog& d) {
        d.Type(kHost, "changed.example");
        d.Click(kAdvanced);
        EXPECT_EQ(g_work_profile.port, 1080);
        d.CloseBox();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::memcmp(&g_live_profile, &before, sizeof before), 0);
    EXPECT_EQ(std::memcmp(&g_work_profile, &before, sizeof before), 0);
    EXPECT_EQ(IniReadString(kFirewallSection, "HOST", "", 80), "fw.example");
    EXPECT_EQ(IniReadInt(kFirewallSection, "PORT", 0), 1080);
}

TEST_F(ProfileDialogTest, DeleteShowsTheEntryThatTakesItsPlace) {
    Run([](MemoryDialog& d) {
        d.SelectItem(kName, 1);
        d.Click(kDelete);
        EXPECT_EQ(Names(d), (std::vector<std::string>{"home", "zeta"}));
        EXPECT_EQ(d.GetText(kName), "zeta");
        ExpectShows(d, "zeta.example", "z", "");
        d.Click(kDelete);
        EXPECT_EQ(d.GetText(kName), "home");  // none at that place: the first
        d.Click(kDelete);
        EXPECT_TRUE(Names(d).empty());
        EXPECT_EQ(d.GetText(kName), "");
        EXPECT_EQ(d.FocusId(), kName);
    });
    EXPECT_TRUE(IniSectionNames().empty());
}

TEST_F(ProfileDialogTest, NewStartsFromDefaults) {
    Run([](MemoryDialog& d) {
        d.Click(kNew);
        EXPECT_EQ(d.GetText(kName), "");
        ExpectShows(d, "", "", "");
        EXPECT_EQ(d.GetText(kAccount), "");
        EXPECT_EQ(d.GetText(kHostType), "Automatic detect");
        EXPECT_EQ(d.GetText(kRemoteDir), "");
        EXPECT_FALSE(d.IsChecked(kSavePassword));
        EXPECT_EQ(d.FocusId(), kName);
        EXPECT_EQ(g_work_profile.name[0], '\0');
    });
}

TEST_F(ProfileDialogTest, AnonymousLoginAsksForTheAddressWhenUnknown) {
    struct Case {
        const char* answer;  // null: the prompt is cancelled
        const char* password;
    };
    for (Case c : {Case{"me@example.com", "me@example.com"}, Case{nullptr, ""}}) {
        SCOPED_TRACE(c.password);
        g_options.mailaddr.clear();
        platform_.ScriptDialog("DLG_INPUT", [c](MemoryDialog& d) {
            if (!c.answer) return;
            d.Type(3020, c.answer);
            d.Click(1);
        });
        Run([c](MemoryDialog& d) {
            d.Click(kAnonymous);
            EXPECT_EQ(d.GetText(kUser), "anonymous");
            EXPECT_EQ(d.GetText(kPassword), c.password);
            EXPECT_EQ(d.GetText(kAccount), "");
            EXPECT_EQ(g_work_profile.account[0], '\0');
            EXPECT_EQ(d.FocusId(), kAnonymous);
        });
    }
}

TEST_F(ProfileDialogTest, ThePasswordIsInClearOnlyForAnAnonymousUser) {
    g_options.mailaddr = "me@example.com";
    IniWriteString("anon", "HOST", "anon.example");
    IniWriteString("anon", "UID", "Anonymous");
    auto masked = [](MemoryDialog& d) { return d.State(kPassword).masked; };
    Run([&](MemoryDialog& d) {
        EXPECT_TRUE(masked(d));
        d.SelectItem(kName, 0);
        ASSERT_EQ(d.GetText(kName), "anon");
        EXPECT_FALSE(masked(d));
        d.Type(kName, "home");
        EXPECT_TRUE(masked(d));
        d.Click(kAnonymous);
        EXPECT_FALSE(masked(d));
        d.Click(kAnonymous);
        EXPECT_TRUE(masked(d));
    });
    std::strcpy(g_live_profile.name, "anon");
    Run([&](MemoryDialog& d) {
        EXPECT_TRUE(d.IsChecked(kAnonymous));
        EXPECT_EQ(d.GetText(kPassword), "me@example.com");
        EXPECT_FALSE(masked(d));
    });
}

}  // namespace
