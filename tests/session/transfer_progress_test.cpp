/*
 * Checks the text a transfer shows for its progress and at its end. Two table-driven tests compare
 * formatted lines with exact strings, passing the times in as arguments so that no run depends on
 * the clock. The third drives the status display through open, show and close against an in-memory
 * platform and reads the result back from the main window's controls.
 */
#include <gtest/gtest.h>

#include "common/program_options.h"
#include "platform/gui/memory/memory_platform.h"
#include "session/session.h"
#include "session/transfer_progress.h"
#include "ui/control_table.h"
#include "ui/progress_text.h"
#include "ui/main_window_seam.h"

namespace {

constexpr int64_t kGiB = 1024LL * 1024 * 1024;

TEST(TransferSummary, RateUnitsAndDurations) {
    struct Case {
        const char* word;
        int64_t bytes;
        int64_t ms;
        bool failed;
        const char* line;
    };
    // The bps rows come to ten times the bytes per second: 500 bytes in 2 seconds is 250 a second,
    // shown as 2500.00. The 5 GiB row needs a byte count wider than 32 bits.
    const Case cases[] = {
        {"Received", 51200, 2000, false,
         "Received 51200 bytes in 2.0 secs, (250.00 Kbps), transfer succeeded"},
        {"Received", 500, 2000, false, "Received 500 bytes in 2.0 secs, (2500.00 bps), transfer succeeded"},
        {"Transmitted", 1000000, 10000, false,
         "Transmitted 1000000 bytes in 10.0 secs, (980.30 Kbps), transfer succeeded"},
        // At most 100 ms counts as 100 ms.
        {"Received", 100, 30, true, "Received 100 bytes in 0.1 secs, (10000.00 bps), transfer failed"},
        {"Received", 0, 0, false, "Received 0 bytes in 0.1 secs, (0.00 bps), transfer succeeded"},
        {"Transmitted", 5 * kGiB, 100000, false,
         "Transmitted 5368709120 bytes in 100.0 secs, (526344.03 Kbps), transfer succeeded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Start and end are offset by 1000, so only their difference may reach the line.
        EXPECT_EQ(FormatTransferSummary(c.word, c.bytes, 1000, 1000 + c.ms, c.failed), c.line);
    }
}

TEST(ProgressLine, ElapsedAndRemainingTime) {
    struct Case {
        int64_t bytes;
        int64_t ms;
        int64_t expected;
        const char* line;
    };
    // The last field is the time left at the average rate so far: 25000 of 100000 bytes in 5
    // seconds leaves 75000 at 5000 a second, hence 0:15. It is dropped when the size is unknown or
    // already passed, and under a second both times are.
    const Case cases[] = {
        {25000, 5000, 100000, "25000 : 48.80 Kbps : 0:05 : 0:15"},
        {25000, 5000, 0, "25000 : 48.80 Kbps : 0:05"},  // size unknown
        {1000, 800, 5000, "1000 : 11.25 Kbps"},         // under a second
        {5000000000LL, 100000, 6000000000LL, "5000000000 : 490196.07 Kbps : 1:40 : 0:20"},
        {6 * kGiB, 2000, 5 * kGiB, "6442450944 : 31580641.50 Kbps : 0:02"},  // past the size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FormatProgressLine({.bytes = c.bytes, .expected = c.expected, .start_ms = 7, .now_ms = 7 + c.ms}),
                  c.line);
    }
}

// With the dialog off the byte count goes to the main window's field of the
// transfer's side, at most every 500 ms like the dialog's line.
TEST(ProgressFields, BareByteCountsOnTheTransfersSideThrottled) {
    Session session;
    gui::memory::MemoryPlatform platform;
    gui::SetPlatform(&platform);
    MainWindowSeam window_seam;
    InstallReports(&window_seam);
    InstallQuestions(&window_seam);
    gui::Window* main = platform.CreateMainWindow([](gui::Window&, const gui::WindowEvent&) { return false; },
                                                  "Tarnwick", {0, 0, 800, 600});
    for (int key : {kKeyLocalProgress, kKeyRemoteProgress})
        main->CreateControl(gui::ControlKind::Static, key, -1, "", 0, {});
    // The options are global, so defaults are restored here to keep earlier settings out of this
    // test.
    g_options = ProgramOptions{};
    // Later than any update an earlier transfer can have made.
    const int64_t t0 = NowMs() + 1000;

    OpenStatusDisplay(session, kStatusDownload, false);
    struct Step {
        int64_t bytes;
        int64_t at;
        const char* shown;
    };
    // Zero bytes bypass the throttle: the clear comes only 100 ms after the last update and still
    // shows.
    const Step steps[] = {
        {4096, t0, "4096"},
        {8192, t0 + 100, "4096"},  // too soon
        {12288, t0 + 600, "12288"},
        {0, t0 + 700, ""},  // cleared at once
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.bytes);
        ShowProgress(session, s.bytes, t0, s.at, 0);
        EXPECT_EQ(main->GetText(kKeyRemoteProgress), s.shown);
    }
    CloseStatusDisplay(session);

    OpenStatusDisplay(session, kStatusUpload, false);
    // An upload counts in the local field; the remote one stays as the download's clear left it.
    ShowProgress(session, 512, t0, t0 + 1200, 0);
    EXPECT_EQ(main->GetText(kKeyLocalProgress), "512");
    EXPECT_EQ(main->GetText(kKeyRemoteProgress), "");
    CloseStatusDisplay(session);
    // This is 600 ms after the last update, so the closed display, not the throttle, keeps 512 in
    // place.
    ShowProgress(session, 1024, t0, t0 + 1800, 0);  // no target after the close
    EXPECT_EQ(main->GetText(kKeyLocalProgress), "512");
    // The installed pointers refer to locals of this test and must be withdrawn before those are
    // destroyed.
    InstallReports(nullptr);
    InstallQuestions(nullptr);
    gui::SetPlatform(nullptr);
}

}  // namespace
