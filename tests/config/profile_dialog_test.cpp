/*
 * Drives the profile dialog through scripts and checks how it moves data between its fields, the
 * working copy g_work_profile, the live profile and the INI file. Choosing a name fills the fields
 * from its section; OK puts them in the working copy and writes the file only with autosave on,
 * while Save writes at once. Later tests cover the port shared with the advanced dialog and which
 * values a reopened dialog shows. The working copy is global and outlives a run, so the fixture
 * and some cases reset it.
 */
#include "common/ini_file.h"
#include "common/stored_password.h"
#include "config/config_fixture.h"
#include "config/profile_dialog.h"
#include "config/session_profiles.h"
#include "session/session.h"

namespace {

using gui::memory::MemoryDialog;

// Some ids recur in other dialogs for other controls, so an id has meaning only together with the
// dialog it is used on.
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
        // The firewall texts and the working copy are globals, so they are cleared to keep one
        // test's entries out of the next.
        g_firewall = FirewallTexts{};
        g_work_profile = SessionProfile{};
        // Three profiles, not in alphabetical order, with most fields filled only in "work", so
        // that switching to another one shows whether old values are cleared.
        Put(g_options.ini_path,
            "[work]\nHOST=ftp.example\nUID=guest\nPWD=616365\nACT=acct\nTYPE=6010\nDIR=/pub\nLOCDIR=/tmp\n"
            "[home]\nHOST=home.example\nUID=me\n"
            "[zeta]\nHOST=zeta.example\nUID=z\n");
        std::strcpy(live_.name, "work");
        std::strcpy(live_.host, "ftp.example");
        // Differs from the stored password on purpose, so a test can tell whether the dialog shows
        // the file's value or the session's.
        std::strcpy(live_.password, "typed at the prompt");
    }
    // Runs the dialog with the script as its user.
    int Run(std::function<void(MemoryDialog&)> script) {
        platform_.ScriptDialog("DLG_HOST", std::move(script));
        // Returns 1 after OK and 0 when the dialog is cancelled or the script finishes without
        // ending it.
        return RunProfileDialog(live_);
    }
    static std::vector<std::string> Names(MemoryDialog& d) {
        std::vector<std::string> out;
        // The names are read from the list itself, so they also show its order.
        for (int i = 0; i < d.List(kName)->GetCount(); ++i) out.push_back(d.List(kName)->GetText(i));
        return out;
    }
    static void ExpectShows(MemoryDialog& d, const char* host, const char* user, const char* password) {
        EXPECT_EQ(d.GetText(kHost), host);
        EXPECT_EQ(d.GetText(kUser), user);
        EXPECT_EQ(d.GetText(kPassword), password);
    }

    // The live profile of the session the dialog is run for.
    SessionProfile live_;
};

TEST_F(ProfileDialogTest, OpeningShowsTheStoredProfile) {
    g_options.autosave = true;
    int result = Run([](MemoryDialog& d) {
        // The list is sorted by name, while the file has "work" first. Tests that pick a row by
        // number rely on this: row 0 is "home" and row 1 is "work".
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
        // F2 must open the same help topic as the Help button, which is why two calls are expected
        // below.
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
        // Typing a complete stored name has the same effect as picking it from the list.
        d.Type(kName, "zeta");
        ExpectShows(d, "zeta.example", "z", "");
        // An unknown name leaves the other fields as they were, so a new profile can be started
        // from an existing one: after OK the working copy is called "nowhere" but has the host of
        // "zeta".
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
        // The first Save, with the name empty, leaves the dialog open with the focus on the name
        // field. The list is checked after the second.
        d.Click(kSave);
        EXPECT_FALSE(d.Ended());
        EXPECT_EQ(d.FocusId(), kName);
        d.Click(kSave);
        EXPECT_EQ(Names(d), (std::vector<std::string>{"home", "new.example", "work", "zeta"}));
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(IniReadString("new.example", "HOST", "", 80), "new.example");
    // The user comes from the "work" fields still on display, so Save stores the whole form and
    // not just what was typed.
    EXPECT_EQ(IniReadString("new.example", "UID", "", 80), "guest");
}

TEST_F(ProfileDialogTest, OkReadsTheFieldsAndSavesOnlyWithAutoSave) {
    int result = Run([](MemoryDialog& d) {
        d.Type(kUser, "joe");
        d.Type(kPassword, "pw");
        d.Type(kAccount, "");
        // The box starts checked because "work" has a stored password; this click turns it off,
        // and the save must then remove the PWD line.
        d.Click(kSavePassword);
        // Row 19 corresponds to host type 6019.
        d.SelectItem(kHostType, 19);
        d.Type(kRemoteDir, "/r");
        d.Type(kLocalDir, "/l");
        // Turning the box on is enough for this same OK to save the profile.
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
    SessionProfile before = live_;
    // The advanced dialog is ended with OK although the outer one is closed afterwards, which
    // separates what each of them commits.
    platform_.ScriptDialog("DLG_ADV_CONNECT", [](MemoryDialog& d) {
        d.Click(120);
        d.Type(106, "fw.example");
        d.Type(118, "1080");
        d.Click(gui::kIdOk);
    });
    int result = Run([](MemoryDialog& d) {
        d.Type(kHost, "changed.example");
        d.Click(kAdvanced);
        // The advanced dialog's OK reaches the working copy at once, before the outer dialog ends.
        EXPECT_EQ(g_work_profile.port, 1080);
        d.CloseBox();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::memcmp(&live_, &before, sizeof before), 0);
    // Closing puts the working copy back to the live profile, so the typed host and port 1080 are
    // both gone from it.
    EXPECT_EQ(std::memcmp(&g_work_profile, &before, sizeof before), 0);
    // The firewall section was written by the advanced dialog's own OK and is not rolled back.
    EXPECT_EQ(IniReadString(kFirewallSection, "HOST", "", 80), "fw.example");
    EXPECT_EQ(IniReadInt(kFirewallSection, "PORT", 0), 1080);
}

TEST_F(ProfileDialogTest, DeleteShowsTheEntryThatTakesItsPlace) {
    Run([](MemoryDialog& d) {
        // Deleting row 1 of home, work, zeta moves "zeta" into row 1, so it is shown next.
        // Deleting that leaves row 1 empty and the choice falls back to row 0, "home". After the
        // last one the form is blank, with the focus on the name.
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
        // The working copy is cleared at the click, not just the fields on the screen.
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
        // Cleared for each case, because an address known from an earlier answer would keep the
        // prompt from appearing.
        g_options.mailaddr.clear();
        platform_.ScriptDialog("DLG_INPUT", [c](MemoryDialog& d) {
            // Returning without a click leaves the prompt unanswered, so the login is still
            // anonymous but has an empty password.
            if (!c.answer) return;
            d.Type(3020, c.answer);
            d.Click(1);
        });
        Run([c](MemoryDialog& d) {
            d.Click(kAnonymous);
            EXPECT_EQ(d.GetText(kUser), "anonymous");
            EXPECT_EQ(d.GetText(kPassword), c.password);
            EXPECT_EQ(d.GetText(kAccount), "");
            // "work" has the account "acct"; an anonymous login drops it from the field and from
            // the working copy.
            EXPECT_EQ(g_work_profile.account[0], '\0');
            EXPECT_EQ(d.FocusId(), kAnonymous);
        });
    }
}

TEST_F(ProfileDialogTest, ThePasswordIsInClearOnlyForAnAnonymousUser) {
    // With the address known, checking the anonymous box needs no prompt, so none is scripted
    // here.
    g_options.mailaddr = "me@example.com";
    IniWriteString("anon", "HOST", "anon.example");
    // The capital A shows that the user name is matched without regard to case.
    IniWriteString("anon", "UID", "Anonymous");
    auto masked = [](MemoryDialog& d) { return d.State(kPassword).masked; };
    Run([&](MemoryDialog& d) {
        EXPECT_TRUE(masked(d));
        // "anon" sorts before "home", so it is now row 0.
        d.SelectItem(kName, 0);
        ASSERT_EQ(d.GetText(kName), "anon");
        EXPECT_FALSE(masked(d));
        d.Type(kName, "home");
        EXPECT_TRUE(masked(d));
        // The box turns masking off and on again as it is checked and cleared, in step with the
        // user name.
        d.Click(kAnonymous);
        EXPECT_FALSE(masked(d));
        d.Click(kAnonymous);
        EXPECT_TRUE(masked(d));
    });
    std::strcpy(live_.name, "anon");
    Run([&](MemoryDialog& d) {
        // A stored anonymous user checks the box on opening, and as the section has no password
        // the mail address is shown in its place.
        EXPECT_TRUE(d.IsChecked(kAnonymous));
        EXPECT_EQ(d.GetText(kPassword), "me@example.com");
        EXPECT_FALSE(masked(d));
    });
}

}  // namespace

namespace {

// The two dialogs use the same number for their port fields; separate names show which dialog is
// meant.
constexpr int kPort = 117;
constexpr int kAdvancedPort = 117;

// The port field beside the host and the advanced dialog's "Remote Port:"
// are one setting, the profile's PORT.
struct PortCase {
    const char* name;
    const char* typed;           // into the field beside the host; null: left as shown
    const char* advanced;        // typed in the advanced dialog; null: the dialog is not opened
    bool advanced_ok;            // the advanced dialog ends with OK, else with Cancel
    const char* advanced_shows;  // what the advanced dialog opened with
    const char* field_after;     // the field beside the host after the advanced dialog
    int port;                    // the working copy's port after OK
};

TEST_F(ProfileDialogTest, ThePortBesideTheHostIsTheAdvancedDialogsRemotePort) {
    Put(g_options.ini_path, "[work]\nHOST=ftp.example\nUID=guest\nPORT=2121\n");
    // The number passes both ways: 990 typed beside the host is what the advanced dialog opens
    // with, and 4021 accepted there appears beside the host. Cancel there keeps 990. Values below
    // 10 or empty stay as typed in the field, but OK turns them into 21.
    const PortCase cases[] = {
        {"shown from the profile", nullptr, nullptr, false, nullptr, "2121", 2121},
        {"typed beside the host", "990", nullptr, false, nullptr, "990", 990},
        {"typed beside the host, seen in the advanced dialog", "990", "990", true, "990", "990", 990},
        {"changed in the advanced dialog", nullptr, "4021", true, "2121", "4021", 4021},
        {"the advanced dialog cancelled", "990", "4021", false, "990", "990", 990},
        {"below 10 is the usual port", "5", nullptr, false, nullptr, "5", 21},
        {"no number is the usual port", "", nullptr, false, nullptr, "", 21},
    };
    for (const PortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps a port accepted in one case from being shown at the next opening, where 2121 from
        // the file is expected.
        g_work_profile = SessionProfile{};
        std::string advanced_shows;
        // A script is registered only when this case will open the advanced dialog.
        if (c.advanced) {
            platform_.ScriptDialog("DLG_ADV_CONNECT", [&](MemoryDialog& d) {
                // Read before typing, so it holds the value the dialog opened with.
                advanced_shows = d.GetText(kAdvancedPort);
                d.Type(kAdvancedPort, c.advanced);
                d.Click(c.advanced_ok ? gui::kIdOk : gui::kIdCancel);
            });
        }
        EXPECT_EQ(Run([&](MemoryDialog& d) {
                      EXPECT_EQ(d.GetText(kPort), "2121");
                      if (c.typed) d.Type(kPort, c.typed);
                      if (c.advanced) d.Click(kAdvanced);
                      EXPECT_EQ(d.GetText(kPort), c.field_after);
                      d.Click(gui::kIdOk);
                  }),
                  1);
        if (c.advanced) { EXPECT_EQ(advanced_shows, c.advanced_shows); }
        EXPECT_EQ(g_work_profile.port, c.port);
    }
}

TEST_F(ProfileDialogTest, SaveStoresThePortBesideTheHostAndShowingAProfileShowsItsPort) {
    // "work" has no PORT in this file until Save writes it. Moving to "home" must then show the
    // default 21 rather than the 2121 left in the field, and returning to "work" must read 2121
    // from the file.
    Run([](MemoryDialog& d) {
        d.Type(kPort, "2121");
        d.Click(kSave);
        d.SelectItem(kName, 0);  // home: no PORT
        EXPECT_EQ(d.GetText(kPort), "21");
        d.Type(kName, "work");
        EXPECT_EQ(d.GetText(kPort), "2121");
    });
    EXPECT_EQ(IniReadInt("work", "PORT", 0), 2121);
}

// The Connect command takes the working copy as the live profile after OK;
// a login that has to ask for the password puts the answer there.
void Connect(SessionProfile& live, const char* asked_password) {
    live = g_work_profile;
    // The answer goes into the live profile alone. The working copy keeps its empty password, so
    // the two differ after such a login.
    if (!live.password[0]) std::strcpy(live.password, asked_password);
}

TEST_F(ProfileDialogTest, WhatWasTypedIsShownAgainUntilItIsStored) {
    struct Case {
        const char* name;
        bool autosave;
        const char* password;   // typed in the dialog
        bool save_then_cancel;  // the second opening saves other fields, then cancels
        const char* host;       // what the third opening shows
        const char* user;
        const char* shown_password;
    };
    // Typed values are shown again while the working copy still holds them, even when autosave
    // stored everything except the password. A password asked for at login was not typed in the
    // dialog, so the field is blank. After a later Save and Cancel the file's values are shown,
    // without a password because none was stored.
    const Case cases[] = {
        {"not stored", false, "typed secret", false, "typed.example", "typist", "typed secret"},
        {"stored by OK, all but the password", true, "typed secret", false, "typed.example", "typist",
         "typed secret"},
        {"the password the login asked for is asked for again", false, "", false, "typed.example", "typist",
         ""},
        {"saved later, then cancelled: what the file holds", false, "typed secret", true, "saved.example",
         "saver", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(g_options.ini_path, "[work]\nHOST=ftp.example\nUID=guest\nPWD=616365\n");
        // Only the name is set, so the first opening takes its values from the section just
        // written.
        live_ = SessionProfile{};
        std::strcpy(live_.name, "work");
        g_options.autosave = c.autosave;
        ASSERT_EQ(Run([&](MemoryDialog& d) {
                      d.Type(kHost, "typed.example");
                      d.Type(kPort, "2121");
                      d.Type(kUser, "typist");
                      d.Type(kPassword, c.password);
                      d.Click(kSavePassword);  // off: the password is never stored
                      d.Click(gui::kIdOk);
                  }),
                  1);
        Connect(live_, "asked at the login");
        // Save writes the new host and user, and Cancel then discards the working copy, so the
        // third opening has the file to go by.
        if (c.save_then_cancel) {
            Run([](MemoryDialog& d) {
                d.Type(kHost, "saved.example");
                d.Type(kUser, "saver");
                d.Click(kSave);
                d.Click(gui::kIdCancel);
            });
        }
        Run([&](MemoryDialog& d) {
            EXPECT_EQ(d.GetText(kName), "work");
            EXPECT_EQ(d.GetText(kHost), c.host);
            // Holds in the last case too, because its Save stored the port along with the new host
            // and user.
            EXPECT_EQ(d.GetText(kPort), "2121");
            EXPECT_EQ(d.GetText(kUser), c.user);
            EXPECT_EQ(d.GetText(kPassword), c.shown_password);
            EXPECT_TRUE(d.State(kPassword).masked);
        });
        const std::string stored = IniReadString("work", "PWD", "", 160);
        // The encoding takes the user name as well as the password, so the stored text is compared
        // under both names the profile has had.
        EXPECT_NE(stored, EncodeStoredPassword("typist", "typed secret"));
        EXPECT_NE(stored, EncodeStoredPassword("saver", "typed secret"));
    }
}

}  // namespace
