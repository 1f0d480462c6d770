#include "main_window_transfer.h"

#include "session/session.h"
#include "ui/command_ids.h"

namespace {

using fixtures::Expect;
using fixtures::Send;
using transfer_test::WriteFile;

using ViewerTitleTest = transfer_test::MainWindowTransferTest;

// A viewed file's window is titled with the file's own name; for a remote
// file that is not the temporary file it was fetched into.
TEST_F(ViewerTitleTest, TheViewerIsTitledWithTheViewedFilesName) {
    g_options.viewer = "";
    WriteFile(Path("notes.txt"), "local notes\n");
    FillList(kIdLocalFiles, {"notes.txt"}, {0});
    Command(kIdLocalView);

    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE A", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("RETR read me.txt", "150 here it comes").SendData("read me\r\n"),
    });
    Connect(server);
    session_.state.type_in_use = 'I';
    FillList(kIdRemoteFiles, {"read me.txt"}, {0});
    Command(kIdRemoteView);

    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(platform_.ViewedFiles(), (std::vector<std::string>{"notes.txt", session_.view_file}));
    EXPECT_EQ(platform_.ViewedTitles(), (std::vector<std::string>{"notes.txt", "read me.txt"}));
}

}  // namespace
