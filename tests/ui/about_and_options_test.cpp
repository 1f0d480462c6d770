/*
 * Checks the machine description strings, the About dialog, and how choices made in the Options
 * dialogs reach the main window. Dialog tests first queue a script under the dialog's name and
 * then trigger the code that opens it, so the script plays the user while that call is still
 * running. The About tests share one helper that returns the dialog's result, while the Options
 * tests send a command and afterwards inspect the window, the global options and the session.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "main_window_fixture.h"
#include "platform/gui/codes.h"
#include "platform/gui/memory/memory_painter.h"
#include "session/session.h"
#include "session/session_temp_files.h"
#include "ui/about_box.h"
#include "ui/control_table.h"
#include "ui/fonts.h"
#include "ui/system_description.h"

namespace {

using gui::memory::MemoryDialog;

enum : int {
    kPicture = 951,
    kMemory = 914,
    kCoprocessor = 916,
    kDisk = 918,
    kSystem = 919,
    kBanner = 920,
    kVersion = 921
};

TEST(SystemDescription, TheSystemFieldNamesSystemThreadsAndProcessors) {
    struct Case {
        SystemFacts facts;
        const char* text;
    };
    // The rows vary one thing at a time: 1 processor gives "CPU" and 8 give "CPUs", an empty
    // machine name is written as "unknown", and the "(threaded)" part goes away when the last flag
    // is false.
    const Case cases[] = {
        {{"Linux", "6.1.0-18-amd64", "x86_64", 1, true}, "Linux 6.1.0-18-amd64 (threaded)  - 1 x86_64 CPU"},
        {{"Linux", "6.1.0", "aarch64", 8, true}, "Linux 6.1.0 (threaded)  - 8 aarch64 CPUs"},
        {{"Linux", "6.1.0", "", 2, false}, "Linux 6.1.0  - 2 unknown CPUs"},
    };
    for (const Case& c : cases) EXPECT_EQ(DescribeSystem(c.facts), c.text);
}

TEST(SystemDescription, MemoryAndDiskUseTheirFormats) {
    EXPECT_THAT(DescribeMemory(), testing::MatchesRegex("Tot:[0-9]+k Avl:[0-9]+k"));
    EXPECT_THAT(DescribeDiskSpace(), testing::MatchesRegex("[0-9]+ KB Free"));
    // The pattern above also accepts zeros, so this line is what catches memory figures that were
    // not really read.
    EXPECT_NE(DescribeMemory(), "Tot:0k Avl:0k");
}

class AboutBoxTest : public MainWindowTest {
protected:
    // The script has to be queued before ShowAbout, which returns once the dialog has ended: 1
    // after OK, 0 after the close box or Escape.
    int About(std::function<void(MemoryDialog&)> script) {
        platform_.ScriptDialog("DLG_ABOUT", std::move(script));
        return ShowAbout(&win());
    }
};

TEST_F(AboutBoxTest, TheFieldsDescribeProgramAndMachine) {
    About([](MemoryDialog& d) {
        EXPECT_EQ(d.Title(), "About");
        EXPECT_EQ(d.GetText(kVersion), "Version 0.1");
        EXPECT_FALSE(d.GetText(kBanner).empty());
        EXPECT_EQ(d.GetText(kSystem), DescribeSystem(ReadSystemFacts()));
        EXPECT_EQ(d.GetText(kCoprocessor), "Present");
        EXPECT_THAT(d.GetText(kMemory), testing::StartsWith("Tot:"));
        EXPECT_THAT(d.GetText(kDisk), testing::EndsWith(" KB Free"));
    });
}

// Each axis is worked out alone. A frame larger than the picture gets half the spare space as
// offset, (112 - 96) / 2 = 8; a smaller one gets offset 0 and a source that starts at half the
// excess, (96 - 80) / 2 = 8 and (96 - 60) / 2 = 18. The last row mixes both and rounds down: (101
// - 96) / 2 = 2 across, (96 - 50) / 2 = 23 down.
TEST_F(AboutBoxTest, ThePictureIsCentredAndCutEquallyOnBothSides) {
    struct Case {
        gui::Size frame;
        int x, y;
        gui::Rect source;
    };
    // The picture is 96 by 96.
    const Case cases[] = {
        {{112, 112}, 8, 8, {0, 0, 96, 96}},
        {{96, 96}, 0, 0, {0, 0, 96, 96}},
        {{80, 60}, 0, 0, {8, 18, 80, 60}},
        {{101, 50}, 2, 0, {0, 23, 96, 50}},
    };
    About([&cases](MemoryDialog& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
            gui::memory::ControlState frame = d.State(kPicture);
            // A failed ASSERT leaves just this script, not the test body, but that is enough to
            // keep an unset paint function from being called.
            ASSERT_TRUE(frame.paint);
            gui::memory::PaintRecord record;
            gui::memory::RecordingPainter painter(record);
            frame.paint(painter, c.frame);
            ASSERT_EQ(record.images.size(), 1u);
            const auto& image = record.images[0];
            EXPECT_EQ(image.size, (gui::Size{96, 96}));
            EXPECT_EQ(image.x, c.x);
            EXPECT_EQ(image.y, c.y);
            EXPECT_EQ(image.source, c.source);
        }
    });
}

TEST_F(AboutBoxTest, OkCancelCloseAndHelpKeys) {
    EXPECT_EQ(About([](MemoryDialog& d) { d.Click(gui::kIdOk); }), 1);
    EXPECT_EQ(About([](MemoryDialog& d) { d.CloseBox(); }), 0);
    // F1 and F2 must leave the dialog open, since Escape still has to reach it and give the result
    // 0.
    EXPECT_EQ(About([](MemoryDialog& d) {
                  d.PressKey(gui::kKeyF1);
                  d.PressKey(gui::kKeyF2);
                  d.PressKey(gui::kKeyEscape);
              }),
              0);
    // The count covers all three dialogs above, so it also shows that OK and the close box opened
    // no help.
    ASSERT_EQ(platform_.HelpCalls().size(), 2u);
    EXPECT_EQ(platform_.HelpCalls()[0].topic, 380);
    EXPECT_EQ(platform_.HelpCalls()[1].topic, 380);
}

TEST_F(AboutBoxTest, TheButtonsAndMenuItemsOpenTheirDialogs) {
    struct Case {
        int command;
        const char* dialog;
    };
    const Case cases[] = {
        {9037, "DLG_ABOUT"}, {1500, "DLG_ABOUT"}, {5130, "DLG_OPTIONS"}, {9036, "DLG_OPTIONS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The list of opened dialogs grows over the whole loop, so each case compares with the
        // count taken just before its command.
        size_t before = platform_.OpenedDialogs().size();
        platform_.SendCommand(c.command, 0);
        ASSERT_EQ(platform_.OpenedDialogs().size(), before + 1);
        EXPECT_EQ(platform_.OpenedDialogs().back(), c.dialog);
    }
}

// The options command on the real main window: what the dialogs changed
// shows in the window when the Options dialog closes.
TEST_F(AboutBoxTest, OptionsChangesReachTheMainWindow) {
    // Clicking 915 and 917 opens the program and session dialogs from inside this one, so their
    // scripts must be queued as well before the command is sent below.
    platform_.ScriptDialog("DLG_OPTIONS", [](MemoryDialog& d) {
        d.Click(915);
        d.Click(917);
        d.Click(gui::kIdOk);
    });
    platform_.ScriptDialog("DLG_PROG_OPTIONS", [](MemoryDialog& d) {
        d.Click(907);  // alternate layout
        d.Click(134);  // ANSI fixed
        d.Click(gui::kIdOk);
    });
    platform_.ScriptDialog("DLG_SES_OPTIONS", [](MemoryDialog& d) {
        d.Click(1851);  // ASCII
        d.Click(908);   // sort the remote file list
        d.Click(gui::kIdOk);
    });
    // Without this check the last expectation could pass on a button that had been set from the
    // start.
    ASSERT_FALSE(win().IsChecked(kIdAscii));
    platform_.SendCommand(5130, 0);
    EXPECT_TRUE(g_layout.alternate);
    EXPECT_EQ(win().GetText(kIdSend), "Send");
    EXPECT_EQ(g_options.font, 3);
    EXPECT_EQ(win().MemoryControls::State(kIdLocalFiles).font, SelectListFont());
    EXPECT_TRUE(win().List(kIdRemoteFiles)->IsSorted());
    EXPECT_TRUE(win().IsChecked(kIdAscii));
}

// Re-creating the remote file list for a new sort order empties it; while
// connected the shown listing is read again, with the chosen host type.
TEST_F(AboutBoxTest, SessionOptionsWhileConnectedShowTheListingAgain) {
    // The listing has one directory and one file, so the two lists can be told apart; the "total"
    // line must not turn up as an entry.
    std::ofstream(session_.listing_file) << "total 2\n"
                                            "drwxr-xr-x   2 joe  users     512 Mar  3  1995 src\n"
                                            "-rw-r--r--   1 joe  users    5120 Mar  3  1995 notes.txt\n";
    // Setting the flag by hand is enough here, because the listing is read from the file and no
    // server takes part.
    session_.state.connected = true;
    platform_.ScriptDialog("DLG_OPTIONS", [](MemoryDialog& d) { d.Click(917); });
    platform_.ScriptDialog("DLG_SES_OPTIONS", [](MemoryDialog& d) {
        d.Click(908);           // sort the remote file list
        // Item 10 of this list is expected to end up in the profile as host type 6010.
        d.SelectItem(107, 10);  // UNIX (standard)
        d.Click(gui::kIdOk);
    });
    platform_.SendCommand(5130, 0);
    EXPECT_EQ(session_.profile.host_type, 6010);
    gui::ListBox* files = win().List(kIdRemoteFiles);
    EXPECT_TRUE(files->IsSorted());
    // One entry, not two: "src" belongs in the directory list, and a second "notes.txt" would mean
    // the list was filled twice.
    ASSERT_EQ(files->GetCount(), 1);
    EXPECT_EQ(files->GetText(0), "notes.txt");
    EXPECT_GE(win().List(kIdRemoteDirs)->FindStringExact("src"), 0);
    std::remove(session_.listing_file.c_str());
}

}  // namespace
