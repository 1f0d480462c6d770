/*
 * Drives the Options, Program Options and Session Options dialogs through scripts on the in-memory
 * platform and checks what they leave in g_options, the session's profile and the INI file. A
 * script is registered under a template name and then the dialog is run, with FakeWindow standing
 * in for the main window and counting the calls it receives. Program options go to [_config_],
 * while session options go to the profile's section where they differ from [_config_]. The tests
 * also cover return values, help topics, placement and the wait cursor.
 */
#include <functional>
#include <string>

#include "config/config_fixture.h"
#include "common/ini_file.h"
#include "config/options_dialog.h"
#include "config/program_options_dialog.h"
#include "config/session_options_dialog.h"
#include "config/session_profiles.h"
#include "common/settings.h"
#include "listing/remote_directory.h"
#include "platform/fs/known_folders.h"
#include "session/host_types.h"
#include "session/session.h"

namespace {

using gui::memory::MemoryDialog;

// Plain int values let these ids be passed straight to the dialog calls. Radio groups are numbered
// in sequence in places: the font buttons are 131 plus the FONT value, so font 3 is 134 and font 4
// is 135.
enum : int {
    // Options
    kSaveWinLoc = 128,
    kSaveDirName = 911,
    kProgramOptions = 915,
    kSessionOptions = 917,
    // Program Options
    kTransfer = 125,
    kView = 126,
    kNothing = 127,
    kFontSystemVar = 131,
    kFontAnsiFixed = 134,
    kFontCustom = 135,
    kLongdir = 833,
    kAutosave = 837,
    kLayout = 907,
    kBontop = 912,
    kVrfydel = 952,
    kRbp = 958,
    kSbp = 959,
    kScale = 2403,
    kLogfile = 2406,
    kDolog = 2407,
    kViewer = 3020,
    kVerbose = 5110,
    kAutostart = 5120,
    kMailaddr = 5250,
    // Session Options
    kHostType = 107,
    kFirewall = 118,
    kDoupdate = 834,
    kPassive = 836,
    kSortlbx = 908,
    kSaveDefault = 953,
    kAscii = 1851,
    kBinary = 1852,
    kL8 = 1853,
    kAutoDetect = 1854,
    kLinksAsDirs = 1856,
    kLinksAsFiles = 1857,
    kBell = 5010,
    kHash = 5040,
    kPrompt = 5050,
    kRecu = 5090,
    kStou = 5100,
    kHelp = 9041,
};

// The main window's side, as the dialogs see it.
struct FakeWindow : OptionsWindow {
    Session session;
    // These become the last two numbers of LOC when the window position is saved.
    gui::Point splitters{120, 200};
    // Counts of the calls received, so a test can tell that a dialog asked for a refresh, and how
    // often.
    int fonts_chosen = 0, relayouts = 0, recreated = 0, reparsed = 0;
    // Hands out a reference to the test's own session, so what a dialog changes there can be
    // checked after it closes.
    Session& Connection() override { return session; }
    gui::Point Splitters() const override { return splitters; }
    // Changes both the file and memory at once, which lets a test tell the chooser's writes from
    // those of the dialog that opened it.
    void ChooseListFont(gui::Dialog&) override {
        ++fonts_chosen;
        // What the real chooser stores, cancelled or not.
        WriteIntSetting(kConfigSection, "FONT", 4);
        g_options.font = 4;
    }
    void Relayout() override { ++relayouts; }
    void RecreateRemoteFileList() override { ++recreated; }
    void ParseListingAgain() override { ++reparsed; }
};

// Event handler for a main window that needs none: it reports each event as not handled.
bool NoEvents(gui::Window&, const gui::WindowEvent&) { return false; }

class OptionsDialogsTest : public ConfigTest {
protected:
    // The profile name "work" decides which INI section the session dialogs save to, and the
    // remote directory is what Save Directory Name is expected to store.
    void SetUp() override {
        ConfigTest::SetUp();
        g_options.ini_path = dir_ + "/TARNWICK.INI";
        window_.session.state.connected = false;
        std::strcpy(window_.session.profile.name, "work");
        SetRemoteDirectory(window_.session, "/pub/data");
    }
    void TearDown() override {
        // Some tests end with the session marked as connected; the flag is cleared before the base
        // fixture is torn down.
        window_.session.state.connected = false;
        ConfigTest::TearDown();
    }
    // Runs the Options dialog; script acts in it.
    int Options(std::function<void(MemoryDialog&)> script) {
        // The script has to be registered before the dialog runs, because the run call returns
        // only when the dialog is over. The result is the dialog's own return value.
        platform_.ScriptDialog("DLG_OPTIONS", std::move(script));
        return RunOptionsDialog(window_);
    }
    int ProgOptions(std::function<void(MemoryDialog&)> script) {
        platform_.ScriptDialog("DLG_PROG_OPTIONS", std::move(script));
        return RunProgramOptionsDialog(window_);
    }
    int SessionOptions(std::function<void(MemoryDialog&)> script) {
        platform_.ScriptDialog("DLG_SES_OPTIONS", std::move(script));
        return RunSessionOptionsDialog(window_);
    }
    std::string Key(const char* section, const char* key) {
        return IniReadString(section, key, "<none>", 200);
    }

    FakeWindow window_;
};

// --- Options ---

TEST_F(OptionsDialogsTest, SaveWinLocStoresMaximisedOrTheSixNumbers) {
    struct Case {
        gui::ShowState state;
        const char* maximize;
        const char* loc;
    };
    // A maximised window stores MAXIMIZE=1 and leaves LOC alone. A normal one removes MAXIMIZE and
    // writes x, y, width and height followed by the two splitter positions: 30,40,640,480 and then
    // 120,200.
    const Case cases[] = {
        {gui::ShowState::Maximized, "1", "7,7,7,7,7,7"},  // LOC left as it was
        {gui::ShowState::Normal, "<none>", "30,40,640,480,120,200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximize);
        // Both keys are present beforehand, so the test can see MAXIMIZE removed in one case and
        // LOC left untouched in the other.
        Put(g_options.ini_path, "[_config_]\nMAXIMIZE=1\nLOC=7,7,7,7,7,7\n");
        platform_.CreateMainWindow(NoEvents, "Tarnwick", {30, 40, 640, 480});
        platform_.Main()->ShowWindow(c.state);
        EXPECT_EQ(Options([](MemoryDialog& d) {
                      d.Click(kSaveWinLoc);
                      d.Click(gui::kIdOk);
                  }),
                  1);
        EXPECT_EQ(Key(kConfigSection, "MAXIMIZE"), c.maximize);
        EXPECT_EQ(Key(kConfigSection, "LOC"), c.loc);
    }
}

TEST_F(OptionsDialogsTest, SaveDirNameOnlyWhenConnectedAndOnlyTheTwoKeys) {
    const std::string before = "[work]\nHOST=ftp.example\nDIR=/old\nUID=me\n";
    for (bool connected : {false, true}) {
        SCOPED_TRACE(connected);
        Put(g_options.ini_path, before);
        window_.session.state.connected = connected;
        Options([connected](MemoryDialog& d) {
            EXPECT_EQ(d.IsEnabled(kSaveDirName), connected);
            // Clicked in both cases: while disconnected the button is disabled and the click must
            // have no effect.
            d.Click(kSaveDirName);
        });
        if (!connected) {
            // The whole text is compared, so a stray key or a rewritten line would also show.
            EXPECT_EQ(Get(g_options.ini_path), before);
            continue;
        }
        // The directories come from the session and the process, replacing DIR=/old and adding
        // LOCDIR, while HOST and UID keep their lines. The live profile's remote_dir is updated
        // along with the file.
        EXPECT_EQ(Key("work", "DIR"), "/pub/data");
        EXPECT_EQ(Key("work", "LOCDIR"), CurrentDirectory());
        EXPECT_EQ(Key("work", "HOST"), "ftp.example");
        EXPECT_EQ(Key("work", "UID"), "me");
        EXPECT_STREQ(window_.session.profile.remote_dir, "/pub/data");
    }
}

TEST_F(OptionsDialogsTest, ExitAndTheCloseBoxBothEndWithOneAndHelpIsTopic260) {
    EXPECT_EQ(Options([](MemoryDialog& d) { d.CloseBox(); }), 1);
    EXPECT_EQ(Options([](MemoryDialog& d) {
                  d.Click(kHelp);
                  d.Click(gui::kIdOk);
              }),
              1);
    // ASSERT stops the test here when no call was recorded, since the next line indexes the first
    // one.
    ASSERT_EQ(platform_.HelpCalls().size(), 1u);
    EXPECT_EQ(platform_.HelpCalls()[0].topic, 260);
}

TEST_F(OptionsDialogsTest, OptionsOpensTheOtherDialogs) {
    Options([](MemoryDialog& d) {
        // The enumerators are converted to int because a braced list in a range for needs a single
        // element type, and 129 and 130 are plain ints.
        for (int id : {int{kProgramOptions}, int{kSessionOptions}, 129, 130}) d.Click(id);
    });
    // The order matters as well: Options itself comes first, then one dialog per click.
    EXPECT_EQ(platform_.OpenedDialogs(),
              (std::vector<std::string>{"DLG_OPTIONS", "DLG_PROG_OPTIONS", "DLG_SES_OPTIONS",
                                        "DLG_EXTENSIONS", "DLG_ASSOCIATE"}));
}

// --- Program Options ---

TEST_F(OptionsDialogsTest, ProgramOptionsShowsMemoryAndTheLogKeysFromTheFile) {
    // The file disagrees with memory on LONGDIR on purpose: the check box must follow g_options,
    // while the two log settings, which are read on opening, must follow the file.
    Put(g_options.ini_path, "[_config_]\nlogfile=/var/tmp/x.log\nLONGDIR=0\n");
    g_options.longdir = true;  // memory, not the file
    g_options.font = 3;
    g_options.dblclk = 1;
    // With 32 bits, -1 reads as 4294967295, that is 2^32 - 1.
    g_options.rbp = -1;  // shown as an unsigned number
    g_options.viewer = "less";
    ProgOptions([](MemoryDialog& d) {
        EXPECT_TRUE(d.IsChecked(kLongdir));
        EXPECT_TRUE(d.IsChecked(kFontAnsiFixed));
        EXPECT_FALSE(d.IsChecked(kFontSystemVar));
        EXPECT_TRUE(d.IsChecked(kView));
        EXPECT_EQ(d.GetText(kRbp), "4294967295");
        EXPECT_EQ(d.GetText(kSbp), "512");
        EXPECT_EQ(d.GetText(kViewer), "less");
        EXPECT_TRUE(d.IsChecked(kDolog));  // 1 when missing
        EXPECT_EQ(d.GetText(kLogfile), "/var/tmp/x.log");
    });
    // The reverse case: dolog is present and off, and the missing logfile falls back to
    // TARNWICK.LOG.
    Put(g_options.ini_path, "[_config_]\ndolog=0\n");
    ProgOptions([](MemoryDialog& d) {
        EXPECT_FALSE(d.IsChecked(kDolog));
        EXPECT_EQ(d.GetText(kLogfile), "TARNWICK.LOG");
    });
}

TEST_F(OptionsDialogsTest, ProgramOptionsSaveStoresEveryKeyInMemoryAndFile) {
    EXPECT_EQ(ProgOptions([](MemoryDialog& d) {
                  // Each click flips a check box from its current state, so options that start on,
                  // such as vrfydel and autostart, end up off and the others on.
                  for (int id : {kLongdir, kAutosave, kVrfydel, kAutostart, kVerbose, kScale}) d.Click(id);
                  d.Click(kFontSystemVar);
                  d.Click(kNothing);
                  d.Type(kViewer, "gedit --new-window");
                  d.Type(kMailaddr, "me@example.org");
                  d.Type(kRbp, "1024");
                  d.Type(kSbp, "2048");
                  d.Click(kDolog);
                  d.Type(kLogfile, "xfer.log");
                  d.Click(gui::kIdOk);
              }),
              1);
    const ProgramOptions& o = g_options;
    EXPECT_TRUE(o.longdir && o.autosave && o.verbose && o.scale);
    EXPECT_FALSE(o.vrfydel || o.autostart);
    EXPECT_EQ(o.font, 0);
    EXPECT_EQ(o.dblclk, 2);
    EXPECT_EQ(o.viewer, "gedit --new-window");
    EXPECT_EQ(o.mailaddr, "me@example.org");
    EXPECT_EQ(o.rbp, 1024);
    EXPECT_EQ(o.sbp, 2048);
    // The exact text fixes the set of keys and their order. LAYOUT and BONTOP are written although
    // nobody touched them, because Program Options saves its full set rather than the differences.
    EXPECT_EQ(Get(g_options.ini_path),
              "[_config_]\nLAYOUT=0\nBONTOP=0\nLONGDIR=1\nAUTOSAVE=1\nVRFYDEL=0\nAUTOSTART=0\nVERBOSE=1\n"
              "VIEWER=gedit --new-window\nMAILADDR=me@example.org\nFONT=0\nSCALE=1\nDBLCLK=2\nRBP=1024\n"
              "SBP=2048\ndolog=0\nlogfile=xfer.log\n");
}

TEST_F(OptionsDialogsTest, BlockSizesAreBroughtIntoRange) {
    struct Case {
        const char* typed;
        int stored;
    };
    // Results are clamped to 80 through 4096. Text without a number counts as too small and gives
    // 80, and 99999999999, which does not fit in 32 bits, must still give 4096 instead of a
    // wrapped value.
    const Case cases[] = {{"10000", 4096}, {"10", 80},  {"80", 80},           {"4096", 4096},
                          {"", 80},        {"abc", 80}, {"99999999999", 4096}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ProgOptions([&c](MemoryDialog& d) {
            d.Type(kRbp, c.typed);
            d.Type(kSbp, c.typed);
            d.Click(gui::kIdOk);
        });
        EXPECT_EQ(g_options.rbp, c.stored);
        EXPECT_EQ(g_options.sbp, c.stored);
        // Reading the file too makes sure the clamped number is stored, not the typed one.
        EXPECT_EQ(IniReadInt(kConfigSection, "RBP", 0), c.stored);
        EXPECT_EQ(IniReadInt(kConfigSection, "SBP", 0), c.stored);
    }
}

TEST_F(OptionsDialogsTest, TheWindowIsLaidOutAgainOnlyAfterALayoutChangeIsSaved) {
    struct Case {
        const char* name;
        std::vector<int> clicks;
        int end;
        int relayouts;
    };
    // The decision compares the values before and after, not the clicks: two clicks on the layout
    // box restore it and cause no new layout. Cancel drops the change, so it causes none either.
    const Case cases[] = {
        {"layout", {kLayout}, gui::kIdOk, 1},
        {"buttons on top", {kBontop}, gui::kIdOk, 1},
        {"both back and forth", {kLayout, kLayout}, gui::kIdOk, 0},
        {"other option", {kLongdir}, gui::kIdOk, 0},
        {"cancelled", {kBontop}, gui::kIdCancel, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from default options keeps one case's saved layout from becoming the next one's
        // starting point. This also resets ini_path, which therefore has to be set again.
        g_options = {};
        g_options.ini_path = dir_ + "/TARNWICK.INI";
        window_.relayouts = 0;
        // Registered before Options runs, because the click on Program Options inside that script
        // opens this dialog.
        platform_.ScriptDialog("DLG_PROG_OPTIONS", [&c](MemoryDialog& d) {
            for (int id : c.clicks) d.Click(id);
            d.Click(c.end);
        });
        Options([](MemoryDialog& d) {
            d.Click(kProgramOptions);
            // After the inner dialog closes, the focus must be back on the OK button.
            EXPECT_EQ(d.FocusId(), gui::kIdOk);
        });
        EXPECT_EQ(window_.relayouts, c.relayouts);
    }
}

TEST_F(OptionsDialogsTest, CustomFontRunsTheChooserWhenItBecomesChecked) {
    // The chooser must run during the click itself, so the counter is read inside the script. A
    // second click on the already checked button must not open it again, which the count of 1
    // after the dialog confirms.
    EXPECT_EQ(ProgOptions([this](MemoryDialog& d) {
                  d.Click(kFontCustom);
                  EXPECT_EQ(window_.fonts_chosen, 1);
                  EXPECT_TRUE(d.IsChecked(kFontCustom));
                  // 132 is the button for font 1; choosing the custom font must leave it
                  // unchecked.
                  EXPECT_FALSE(d.IsChecked(kFontSystemVar + 1));
                  EXPECT_EQ(d.FocusId(), kFontCustom);
                  d.Click(kFontCustom);  // already checked: no chooser
                  d.Click(gui::kIdCancel);
              }),
              0);
    EXPECT_EQ(window_.fonts_chosen, 1);
    // The chooser's writes stand although the dialog was cancelled, and
    // Cancel itself wrote nothing.
    EXPECT_EQ(Get(g_options.ini_path), "[_config_]\nFONT=4\n");
}

// --- Session Options ---

TEST_F(OptionsDialogsTest, SessionOptionsShowTheLiveValues) {
    struct Case {
        char mode;
        bool amode;
        int vlink;
        int checked_mode, checked_link;
    };
    // With amode set, Auto Detect is checked whatever the mode letter says, as in the last row
    // with 'A'. For links, 1 selects directories, while both 0 and 2 show as files.
    const Case cases[] = {
        {'A', false, 1, kAscii, kLinksAsDirs},
        {'L', false, 0, kL8, kLinksAsFiles},
        {'I', false, 2, kBinary, kLinksAsFiles},
        {'A', true, 1, kAutoDetect, kLinksAsDirs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.mode) + (c.amode ? " auto" : ""));
        g_options.mode = c.mode;
        g_options.amode = c.amode;
        g_options.vlink = c.vlink;
        // Host types are numbered from 6000 in list order, so 6002 must select row 2.
        window_.session.profile.host_type = 6002;
        window_.session.profile.passive = true;
        SessionOptions([&c](MemoryDialog& d) {
            gui::ListBox* types = d.List(kHostType);
            ASSERT_NE(types, nullptr);
            ASSERT_EQ(types->GetCount(), 32);
            EXPECT_EQ(types->GetText(0), HostTypeName(6000));
            EXPECT_EQ(types->GetCurSel(), 2);
            EXPECT_TRUE(d.IsChecked(kPassive));
            // Checks all four buttons of the group, so a second one left on is noticed as well.
            for (int id : {kAscii, kBinary, kL8, kAutoDetect})
                EXPECT_EQ(d.IsChecked(id), id == c.checked_mode) << id;
            EXPECT_TRUE(d.IsChecked(c.checked_link));
        });
    }
}

TEST_F(OptionsDialogsTest, SessionOptionsShowAProfileWithoutThePassiveKeyAsPassive) {
    const struct {
        const char* ini;
        bool checked;
    } cases[] = {
        {"[work]\nHOST=ftp.example\n", true},
        {"[work]\nHOST=ftp.example\nPASVMODE=0\n", false},
        {"[_config_]\nPASVMODE=0\n[work]\nHOST=ftp.example\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        Put(g_options.ini_path, c.ini);
        // The dialog shows the live profile, not the file, so the text has to be loaded into it
        // first.
        LoadSessionProfile(window_.session.profile);
        SessionOptions([&c](MemoryDialog& d) {
            EXPECT_EQ(d.IsChecked(kPassive), c.checked);
            d.Click(gui::kIdCancel);
        });
    }
}

TEST_F(OptionsDialogsTest, SessionSaveStoresOnlyWhatDiffersFromTheDefaults) {
    // MODE holds a character code: 73 is 'I'.
    Put(g_options.ini_path, "[_config_]\nSTOU=0\nBELL=1\nMODE=73\n[work]\nHOST=ftp.example\nBELL=0\n");
    // Nothing loads the file in this test, so memory is set by hand to match the profile's BELL=0;
    // the click on Bell then turns it on.
    g_options.bell = false;
    EXPECT_EQ(SessionOptions([](MemoryDialog& d) {
                  d.Click(kStou);  // now 1, config 0: stored
                  d.Click(kBell);  // now 1 as in config: removed
                  d.Click(kPassive);
                  d.Click(kAscii);
                  d.SelectItem(kHostType, 4);
                  d.Click(kFirewall);
                  d.Click(gui::kIdOk);
              }),
              1);
    EXPECT_TRUE(g_options.stou);
    EXPECT_TRUE(g_options.bell);
    EXPECT_EQ(g_options.mode, 'A');
    EXPECT_TRUE(window_.session.profile.passive);
    EXPECT_TRUE(window_.session.profile.use_firewall);
    EXPECT_EQ(window_.session.profile.host_type, 6004);
    // STOU=1 differs from the program-wide 0 and is written. BELL=1 now equals it, so the
    // profile's old BELL=0 has to go, or it would override the new choice at the next load.
    EXPECT_EQ(Key("work", "STOU"), "1");
    EXPECT_EQ(Key("work", "BELL"), "<none>");
    // 65 is 'A', stored because it differs from 73; row 4 of the host types gives TYPE 6004.
    EXPECT_EQ(Key("work", "MODE"), "65");
    EXPECT_EQ(Key("work", "TYPE"), "6004");
    EXPECT_EQ(Key("work", "FIREWALL"), "1");
    EXPECT_EQ(Key("work", "HOST"), "ftp.example");
    EXPECT_EQ(window_.reparsed, 0);  // not connected
}

TEST_F(OptionsDialogsTest, SaveAsDefaultThenSaveLeavesNoDuplicatesButTheHostType) {
    // The profile's BELL and PASVMODE lines disagree with memory, which the dialog shows, so both
    // would be wrong if they survived the save.
    Put(g_options.ini_path, "[work]\nHOST=ftp.example\nBELL=0\nPASVMODE=1\n");
    SessionOptions([](MemoryDialog& d) {
        d.Click(kPrompt);
        d.Click(kL8);
        d.Click(kLinksAsFiles);
        d.Click(kSaveDefault);
        // Save as Default must leave the dialog open for the OK that follows.
        EXPECT_FALSE(d.Ended());
        d.Click(gui::kIdOk);
    });
    // The defaults are written first, so at OK each session key in the profile equals its
    // program-wide value and loses its line. TYPE stays in the profile because [_config_] gets no
    // host type. MODE=76 is 'L'.
    EXPECT_EQ(Get(g_options.ini_path),
              "[work]\nHOST=ftp.example\nTYPE=6000\n\n"
              "[_config_]\nFIREWALL=0\nPASVMODE=0\nDOUPDATE=1\nHASH=1\nSTOU=0\nRECU=0\nPROMPT=1\nBELL=1\n"
              "AMODE=0\nMODE=76\nSORTLBX=0\nVLINK=0\n");
}

TEST_F(OptionsDialogsTest, SessionSaveWithNoProfileStoresTheDefaults) {
    // An empty name means there is no section to save to, so OK falls back to [_config_].
    window_.session.profile.name[0] = '\0';
    Put(g_options.ini_path, "[FIREWALL]\nHOST=proxy\n");
    SessionOptions([](MemoryDialog& d) {
        d.Click(kStou);
        d.Click(kAscii);
        d.SelectItem(kHostType, 4);
        d.Click(gui::kIdOk);
    });
    EXPECT_TRUE(g_options.stou);
    EXPECT_EQ(g_options.mode, 'A');
    EXPECT_EQ(window_.session.profile.host_type, 6004);
    // The host type appears nowhere in the file, although the live profile took 6004. The FIREWALL
    // section is kept apart from the FIREWALL key.
    EXPECT_EQ(Get(g_options.ini_path),
              "[FIREWALL]\nHOST=proxy\n\n"
              "[_config_]\nFIREWALL=0\nPASVMODE=0\nDOUPDATE=1\nHASH=1\nSTOU=1\nRECU=0\nPROMPT=0\nBELL=1\n"
              "AMODE=0\nMODE=65\nSORTLBX=0\nVLINK=1\n");
}

TEST_F(OptionsDialogsTest, SaveAsDefaultChangesNoMemory) {
    SessionOptions([](MemoryDialog& d) {
        d.Click(kHash);
        d.Click(kAscii);
        d.Click(kSaveDefault);
        d.Click(gui::kIdCancel);
    });
    // The file got the dialog's HASH=0, but memory still has the old values, because Cancel
    // followed the save.
    EXPECT_TRUE(g_options.hash);
    EXPECT_EQ(g_options.mode, 'I');
    EXPECT_EQ(Key(kConfigSection, "HASH"), "0");
    EXPECT_EQ(Key("work", "HASH"), "<none>");
}

TEST_F(OptionsDialogsTest, AutoDetectKeepsTheModeAndItsDefaultIsBinary) {
    g_options.mode = 'L';
    SessionOptions([](MemoryDialog& d) {
        d.Click(kAutoDetect);
        d.Click(kSaveDefault);
        d.Click(gui::kIdOk);
    });
    EXPECT_TRUE(g_options.amode);
    EXPECT_EQ(g_options.mode, 'L');
    // With auto detect on, the program-wide mode is stored as 73, 'I', rather than the current
    // 'L'. Memory keeps 'L', which now differs from that default, so the profile gets MODE=76,
    // while AMODE matches and is left out.
    EXPECT_EQ(Key(kConfigSection, "MODE"), "73");
    EXPECT_EQ(Key(kConfigSection, "AMODE"), "1");
    EXPECT_EQ(Key("work", "MODE"), "76");
    EXPECT_EQ(Key("work", "AMODE"), "<none>");
}

TEST_F(OptionsDialogsTest, SortingAndHostTypeChangesReachTheWindow) {
    window_.session.state.connected = true;
    // OK alone, with nothing changed, already makes a connected session parse its listing again,
    // but the file list is recreated only once the sort option changes.
    SessionOptions([](MemoryDialog& d) { d.Click(gui::kIdOk); });
    EXPECT_EQ(window_.recreated, 0);
    EXPECT_EQ(window_.reparsed, 1);  // connected: the listing is read again
    SessionOptions([](MemoryDialog& d) {
        d.Click(kSortlbx);
        d.Click(gui::kIdOk);
    });
    EXPECT_TRUE(g_options.sortlbx);
    EXPECT_EQ(window_.recreated, 1);
}

TEST_F(OptionsDialogsTest, SessionCancelChangesNothingAndHelpIsTopic263) {
    Put(g_options.ini_path, "[work]\nHOST=ftp.example\n");
    EXPECT_EQ(SessionOptions([](MemoryDialog& d) {
                  d.Click(kStou);
                  d.SelectItem(kHostType, 3);
                  d.Click(kHelp);
                  d.CloseBox();
              }),
              0);
    // The close box acts as Cancel and returns 0 here, unlike in the Options dialog, where it
    // returns 1. Neither the clicked option nor the chosen host type may reach memory or the file.
    EXPECT_FALSE(g_options.stou);
    EXPECT_EQ(window_.session.profile.host_type, 6000);
    EXPECT_EQ(Get(g_options.ini_path), "[work]\nHOST=ftp.example\n");
    ASSERT_EQ(platform_.HelpCalls().size(), 1u);
    EXPECT_EQ(platform_.HelpCalls()[0].topic, 263);
}

TEST_F(OptionsDialogsTest, TheDialogsOpenWhereTheirTemplatesPutThem) {
    platform_.CreateMainWindow(NoEvents, "Tarnwick", {100, 50, 640, 480});
    // Memory base units 8 by 16: a dialog unit is 2 by 2 pixels.
    gui::Point seen;
    // One script serves all three dialogs; it records the window's corner while the dialog is
    // open, for comparison after the run.
    auto where = [&seen](MemoryDialog& d) { seen = {d.WindowRect().x, d.WindowRect().y}; };
    platform_.ScriptDialog("DLG_OPTIONS", where);
    RunOptionsDialog(window_);
    // Offsets are counted from the main window's corner at (100, 50): 24 by 20 dialog units become
    // 48 by 40 pixels, so the dialog opens at (148, 90).
    EXPECT_EQ(seen, (gui::Point{100 + 24 * 2, 50 + 20 * 2}));
    platform_.ScriptDialog("DLG_PROG_OPTIONS", where);
    RunProgramOptionsDialog(window_);
    EXPECT_EQ(seen, (gui::Point{100 + 30 * 2, 50 + 12 * 2}));
    platform_.ScriptDialog("DLG_SES_OPTIONS", where);
    RunSessionOptionsDialog(window_);
    EXPECT_EQ(seen, (gui::Point{100 + 36 * 2, 50 + 16 * 2}));
}

TEST_F(OptionsDialogsTest, TheWaitCursorShowsWhileTheConnectionIsInUse) {
    struct Case {
        const char* name;
        int (*run)(OptionsWindow&);
    };
    const Case cases[] = {{"DLG_OPTIONS", RunOptionsDialog},
                          {"DLG_PROG_OPTIONS", RunProgramOptionsDialog},
                          {"DLG_SES_OPTIONS", RunSessionOptionsDialog}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The busy flag changes while the dialog is open, so the cursor has to be worked out at
        // each pointer move rather than once at opening. The flag ends at 0, leaving the next
        // dialog to start idle.
        platform_.ScriptDialog(c.name, [this](MemoryDialog& d) {
            d.PointerOver();
            EXPECT_FALSE(d.WaitCursorShown());
            window_.session.state.busy = 1;
            d.PointerOver();
            EXPECT_TRUE(d.WaitCursorShown());
            window_.session.state.busy = 0;
            d.PointerOver();
            EXPECT_FALSE(d.WaitCursorShown());
        });
        c.run(window_);
    }
}

}  // namespace
