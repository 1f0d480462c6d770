/*
 * Tests the transfer status dialog, from the arithmetic of its bar to its Cancel button. A status
 * line goes through SetStatusFromReply, which stores the text and reads the announced size into
 * the session; the dialog is opened after that, and progress updates turn bytes and size into a
 * line of text and a percentage. The bar is checked through a painter that records its fills.
 * Cancel acts on the session installed for the window, with a scripted server receiving the abort
 * of an upload.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "fixtures/scripted_ftp_server.h"
#include "platform/gui/codes.h"
#include "platform/gui/memory/memory_platform.h"
#include "session/announced_size.h"
#include "session/control_connection.h"
#include "session/session.h"
#include "session/transfer_progress.h"
#include "ui/main_window_seam.h"
#include "ui/status_dialog.h"
#include "ui/window_session.h"

namespace {

// The LL makes the product 64-bit, so that 6 * kGiB does not overflow.
constexpr int64_t kGiB = 1024LL * 1024 * 1024;

TEST(StatusDialogBar, PercentAndExtent) {
    EXPECT_EQ(ProgressPercent(25000, 100000), 25u);
    EXPECT_EQ(ProgressPercent(0, 100000), 0u);
    // 5 GiB of 6 is 83.3 percent, cut to 83, with sizes beyond 32 bits.
    EXPECT_EQ(ProgressPercent(5368709120LL, 6 * kGiB), 83u);
    // More bytes than announced give over 100 percent; this function does not cap it, the bar's
    // extent does.
    EXPECT_EQ(ProgressPercent(300, 200), 150u);

    struct Case {
        int width;
        unsigned percent;
        int filled, w;
    };
    // The bar's width is the control's, rounded down to a whole hundred, so that one percent is a
    // whole number of pixels: 350 gives 300, and 50 percent fills 150. At 150 percent the fill
    // stops at the full 200, and a control narrower than 100 gets no bar.
    const Case cases[] = {
        {183, 25, 25, 100},   {350, 50, 150, 300}, {250, 100, 200, 200},
        {250, 150, 200, 200}, {250, 0, 0, 200},    {99, 50, 0, 0},
    };
    for (const Case& c : cases) {
        BarExtent e = ComputeBarExtent(c.width, c.percent);
        EXPECT_EQ(e.filled, c.filled) << c.width << " " << c.percent;
        EXPECT_EQ(e.width, c.w) << c.width << " " << c.percent;
    }
}

struct Recorded {
    std::vector<std::pair<gui::Rect, gui::Colour>> fills;
    std::vector<std::pair<int, std::string>> texts;
};

class RecordingPainter : public gui::Painter {
public:
    Recorded r;
    void Line(int, int, int, int, gui::Colour) override {}
    void FillRect(gui::Rect rect, gui::Colour colour) override { r.fills.push_back({rect, colour}); }
    void Text(int x, int, std::string_view text, const gui::FontSpec&) override {
        // Copied into a string, as the view need not outlive the call.
        r.texts.push_back({x, std::string(text)});
    }
};

class StatusDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui::SetPlatform(&platform_);
        platform_.CreateMainWindow(Proc, "Tarnwick", {0, 0, 800, 600});
        // The list is static and outlives each fixture, so the commands of an earlier test are
        // dropped here.
        commands_.clear();
    }
    void TearDown() override {
        // The dialog belongs to the platform, so it is closed while the platform is still
        // installed.
        CloseStatusDialog();
        gui::SetPlatform(nullptr);
    }
    static bool Proc(gui::Window&, const gui::WindowEvent& e) {
        if (e.kind == gui::EventKind::Command) commands_.push_back(e.id);
        return true;
    }
    gui::memory::MemoryDialog* Open(const char* status) {
        // The status comes first, since the dialog shows the text it finds when it opens.
        SetStatusFromReply(session_, status);
        OpenStatusDialog();
        return platform_.Modeless("DLG_ABORT");
    }
    gui::memory::MemoryPlatform platform_;
    Session session_;
    // The dialog acts on the window's session.
    const WindowSessionScope window_session_{session_};
    // Static because Proc is a plain function with no fixture to write to.
    static inline std::vector<int> commands_;
};

TEST_F(StatusDialogTest, ShowsTheStatusAndAPercentageWhenTheSizeIsKnown) {
    auto* dlg = Open("150 Opening BINARY mode data connection for a (100000 bytes)");
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->Title(), "Transfer Status");
    EXPECT_EQ(dlg->GetText(kIdStatusText), "150 Opening BINARY mode data connection for a (100000 bytes)");
    EXPECT_EQ(session_.state.expected_size, 100000);
    SetStatusProgress("25000 : 48.80 Kbps : 0:05 : 0:15", 25000);
    EXPECT_EQ(dlg->GetText(kIdStatusProgress), "25000 : 48.80 Kbps : 0:05 : 0:15");
    EXPECT_EQ(dlg->GetText(kIdStatusBar), "25%");
    EXPECT_EQ(StatusBarPercent(), 25u);

    RecordingPainter painter;
    // A control 183 wide gets a bar of 100 pixels: 25 filled, then 75 in the window colour from x
    // = 25. The remaining 83 are not painted.
    FillProc(painter, {183, 20}, StatusBarPercent(), StatusBarText());
    ASSERT_EQ(painter.r.fills.size(), 2u);
    EXPECT_EQ(painter.r.fills[0].first, (gui::Rect{0, 0, 25, 20}));
    EXPECT_EQ(painter.r.fills[0].second, gui::Colour::LightGrey);
    EXPECT_EQ(painter.r.fills[1].first, (gui::Rect{25, 0, 75, 20}));
    EXPECT_EQ(painter.r.fills[1].second, gui::Colour::Window);
    ASSERT_EQ(painter.r.texts.size(), 1u);
    EXPECT_EQ(painter.r.texts[0].second, "25%");
}

TEST_F(StatusDialogTest, NoBarWithoutASize) {
    auto* dlg = Open("150 Opening data connection");
    ASSERT_NE(dlg, nullptr);
    SetStatusProgress("25000 : 48.80 Kbps : 0:05", 25000);
    EXPECT_EQ(dlg->GetText(kIdStatusProgress), "25000 : 48.80 Kbps : 0:05");
    EXPECT_EQ(dlg->GetText(kIdStatusBar), "");
    // 0 means that no size was announced; there is nothing to divide by, so the bar stays empty
    // while the text still updates.
    EXPECT_EQ(session_.state.expected_size, 0);
}

// The engine reports numbers; the window makes the line and the bar of them.
TEST_F(StatusDialogTest, TheWindowShowsTheProgressTheEngineReports) {
    MainWindowSeam window;
    InstallReports(&window);
    SetStatusFromReply(session_, "150 Opening BINARY mode data connection for a (100000 bytes)");
    OpenStatusDisplay(session_, kStatusDownload, true);
    auto* dlg = platform_.Modeless("DLG_ABORT");
    ASSERT_NE(dlg, nullptr);
    // Later than any update an earlier transfer can have made.
    const int64_t t0 = NowMs() + 1000;
    // 25000 bytes in 5000 ms is 5000 a second, so the 75000 still to come take 15 seconds: the
    // 0:15 at the end of the line.
    ShowProgress(session_, 25000, t0, t0 + 5000, session_.state.expected_size);
    EXPECT_EQ(dlg->GetText(kIdStatusProgress), "25000 : 48.80 Kbps : 0:05 : 0:15");
    EXPECT_EQ(dlg->GetText(kIdStatusBar), "25%");
    // A report of all zeros clears the line.
    ShowProgress(session_, 0, 0, 0, 0);
    EXPECT_EQ(dlg->GetText(kIdStatusProgress), "");
    CloseStatusDisplay(session_);
    EXPECT_FALSE(StatusDialogOpen());
    // The window object is a local, so it is taken out before it goes out of scope.
    InstallReports(nullptr);
}

TEST_F(StatusDialogTest, ReopensWhereItWasClosed) {
    auto* dlg = Open("x");
    ASSERT_NE(dlg, nullptr);
    dlg->Move(40, 50);
    dlg->CloseBox();  // counts as OK
    EXPECT_FALSE(StatusDialogOpen());
    EXPECT_FALSE(session_.state.aborted);
    dlg = Open("y");
    ASSERT_NE(dlg, nullptr);
    // The position outlives the closed dialog and is used by the next one.
    EXPECT_EQ(dlg->WindowRect().x, 40);
    EXPECT_EQ(dlg->WindowRect().y, 50);
    CloseStatusDialog();
    EXPECT_FALSE(StatusDialogOpen());
    // Neither the close box nor closing from code sends the main window a command; only Cancel
    // does.
    EXPECT_TRUE(commands_.empty());
}

TEST_F(StatusDialogTest, CancelAbortsAnUploadOnTheServerAndStopsADownload) {
    fixtures::ScriptedFtpServer server({
        fixtures::Send("220 ready"),
        fixtures::Expect("ABOR", "226 ABOR ok"),
    });
    session_.state.ctrl_skt = ConnectHost(session_, server.host(), server.port(), "tcp");
    ASSERT_GE(session_.state.ctrl_skt, 0);
    // 2 is the first digit of the 220 greeting. It must be read now, or it would be taken for the
    // reply to ABOR below.
    ASSERT_EQ(ReadReply(session_, session_.state.ctrl_skt), 2);

    // The upload stops as at the main window's Cancel; the loop, on
    // ending, closes the dialog.
    auto* dlg = Open("Sending BINARY file up (5 bytes)");
    session_.state.sending = true;
    // Not a descriptor opened here: it only has to look open while Cancel runs, and is set back to
    // -1 straight afterwards.
    session_.state.data_skt = 99;  // an upload's data connection is open
    dlg->Click(gui::kIdCancel);
    session_.state.data_skt = -1;
    // For an upload Cancel only marks the session as aborted and leaves the dialog open, since the
    // transfer loop closes it. No loop runs here, so the test does so below.
    EXPECT_TRUE(StatusDialogOpen());
    EXPECT_TRUE(session_.state.aborted);
    EXPECT_EQ(commands_, (std::vector<int>{9033}));
    ASSERT_EQ(ReadReply(session_, session_.state.ctrl_skt), 2);
    ASSERT_EQ(server.received().size(), 1u);
    // The ABOR is expected as TCP urgent data, which the server records with the command.
    EXPECT_TRUE(server.received()[0].urgent);
    CloseStatusDialog();
    session_.state.aborted = false;
    commands_.clear();

    dlg = Open("150 Opening (100 bytes)");
    // For a download Cancel closes the dialog at once. The script holds a single ABOR, already
    // used by the upload, so none is expected here.
    session_.state.sending = false;
    dlg->Click(gui::kIdCancel);
    EXPECT_FALSE(StatusDialogOpen());
    EXPECT_FALSE(dlg->IsDialogVisible());
    EXPECT_TRUE(session_.state.aborted);
    EXPECT_EQ(commands_, (std::vector<int>{9033}));
    EXPECT_TRUE(server.Completed());
    session_.state.ctrl_skt = CloseSocket(session_, session_.state.ctrl_skt);
}

}  // namespace
