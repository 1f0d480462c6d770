#include <fstream>

#include "fixtures/server_process.h"
#include "main_window_fixture.h"
#include "platform/gui/codes.h"
#include "ui/command_ids.h"
#include "ui/main_commands.h"

namespace {

enum : int {
    kNew = 103,
    kName = 105,
    kHost = 106,
    kUser = 108,
    kPassword = 109,
    kPort = 117,
};

using ConnectProfileTest = MainWindowTest;

// A new profile typed in and refused by the host: Link-UP again opens on
// what was typed, to be corrected rather than typed anew.
TEST_F(ConnectProfileTest, AFailedConnectKeepsWhatWasTypedForTheNextLinkUp) {
    std::ofstream(g_options.ini_path) << "[stored]\nHOST=stored.example\nUID=someone\n";
    std::snprintf(session_.profile.name, sizeof session_.profile.name, "stored");
    const std::string refusing = std::to_string(fixtures::FreeLoopbackPort());
    platform_.ScriptDialog("DLG_HOST", [&](gui::memory::MemoryDialog& d) {
        d.Click(kNew);
        d.Type(kName, "office");
        d.Type(kHost, "127.0.0.1");
        d.Type(kPort, refusing);
        d.Type(kUser, "me");
        d.Type(kPassword, "my secret");
        d.Click(gui::kIdOk);
    });
    OnMainCommand(kIdConnect, gui::kClicked);
    ASSERT_EQ(session_.state.ctrl_skt, -1);
    EXPECT_GE(HistoryLinesWith("connection refused"), 1);

    bool shown = false;
    platform_.ScriptDialog("DLG_HOST", [&](gui::memory::MemoryDialog& d) {
        shown = true;
        EXPECT_EQ(d.GetText(kName), "office");
        EXPECT_EQ(d.GetText(kHost), "127.0.0.1");
        EXPECT_EQ(d.GetText(kPort), refusing);
        EXPECT_EQ(d.GetText(kUser), "me");
        EXPECT_EQ(d.GetText(kPassword), "my secret");
        EXPECT_TRUE(d.State(kPassword).masked);
        d.Click(gui::kIdCancel);
    });
    OnMainCommand(kIdConnect, gui::kClicked);
    EXPECT_TRUE(shown);
    // Nothing of it went to the file, the password least of all.
    std::ifstream in(g_options.ini_path);
    const std::string ini((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(ini, "[stored]\nHOST=stored.example\nUID=someone\n");
}

}  // namespace
