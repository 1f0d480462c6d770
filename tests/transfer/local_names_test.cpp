// Two local files whose names differ only by a trailing blank look alike in
// the list; every local command must act on the one selected.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "main_window_transfer.h"
#include "platform/gui/memory/memory_dialog.h"

namespace {

namespace fs = std::filesystem;
using fixtures::Expect;
using fixtures::ExpectPrefix;
using fixtures::Send;
using gui::memory::MemoryDialog;
using transfer_test::ReadFile;
using transfer_test::WriteFile;

enum class LocalCommand { Delete, Rename, View, Exec, Send };

// Every command appears twice in the list at the end, once with longdir off and once with it on,
// so that both kinds of row text are covered. Exec needs a base with a dot in it, since its check
// takes the extension apart.
struct BlankCase {
    const char* name;
    LocalCommand command;
    bool longdir;
    const char* base;  // the other file is base with a blank added
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BlankCase; a failing case then prints its name instead of raw bytes.
void PrintTo(const BlankCase& c, std::ostream* os) { *os << c.name; }

class TrailingBlankTest : public transfer_test::MainWindowTransferTest,
                          public testing::WithParamInterface<BlankCase> {
protected:
    // Lists both files and selects the one with the blank, which sorts
    // after the other (with LONGDIR by its larger size).
    void SelectTheBlankOne(const std::string& base) {
        // The contents differ in length as well as in text: 5 bytes against 7 give the size order
        // used with LONGDIR, and the text later tells which file a command reached.
        WriteFile(Path(base), "first");
        WriteFile(Path(base + " "), "second!");
        // Both files get the same access and modification time, so no date can decide their order
        // or tell the rows apart.
        const timespec same[2] = {{1000000000, 0}, {1000000000, 0}};
        // The names are relative here, so the current directory must be the folder that Path()
        // gives.
        for (const std::string& n : {base, base + " "})
            ASSERT_EQ(::utimensat(AT_FDCWD, n.c_str(), same, 0), 0);
        Command(kIdLocalReList);
        gui::ListBox* list = win().List(kIdLocalFiles);
        // The search goes up from the last row until a row starts with base. With the rows "dup"
        // and "dup " it stops at once, at row 1.
        int second = list->GetCount() - 1;
        while (second >= 0 && list->GetText(second).rfind(base, 0) != 0) --second;
        // Row 0 could only be the first of the two files, and -1 means that no row matched; both
        // end the helper here.
        ASSERT_GE(second, 1);
        list->SetSel(second, true);
        list->SetCaretIndex(second);
    }
};

TEST_P(TrailingBlankTest, TheCommandGetsTheSelectedName) {
    const BlankCase& c = GetParam();
    const std::string base = c.base;
    const std::string blank = base + " ";
    g_options.longdir = c.longdir;
    g_options.vrfydel = false;
    g_options.prompt = false;
    g_options.viewer = "";
    SelectTheBlankOne(base);

    switch (c.command) {
    case LocalCommand::Delete:
        Command(kIdLocalDelete);
        EXPECT_TRUE(fs::exists(Path(base)));
        EXPECT_FALSE(fs::exists(Path(blank)));
        break;
    case LocalCommand::Rename:
        // The answer is scripted before the command is sent, because the dialog opens and closes
        // while Command runs.
        platform_.ScriptDialog("DLG_INPUT", [](MemoryDialog& d) {
            d.Type(3020, "moved");
            d.Click(gui::kIdOk);
        });
        Command(kIdLocalRename);
        EXPECT_EQ(ReadFile(Path(base)), "first");
        EXPECT_EQ(ReadFile(Path("moved")), "second!");
        break;
    case LocalCommand::View:
        Command(kIdLocalView);
        EXPECT_EQ(platform_.ViewedFiles(), std::vector<std::string>{blank});
        break;
    case LocalCommand::Exec: {
        // The extension the association is asked for is the name's own.
        std::string asked;
        platform_.ScriptDialog("DLG_ASSOCIATE", [&asked](MemoryDialog& d) {
            asked = d.GetText(101);
            d.Click(gui::kIdCancel);
        });
        Command(kIdLocalExec);
        // For "dup.xyz " the dot is at index 3, so the expected text is "xyz " with its blank.
        EXPECT_EQ(asked, blank.substr(blank.find('.') + 1));
        break;
    }
    case LocalCommand::Send: {
        // The fixture starts the session in type A, so the binary send has to begin with TYPE I.
        fixtures::ScriptedFtpServer server({
            Send("220 ready"),
            Expect("TYPE I", "200 ok"),
            Expect("PASV").Pasv(),
            // The command line loses its trailing blanks on the way
            // out; what counts here is which local file was read.
            ExpectPrefix("STOR ", "150 send it").ReceiveData(),
        });
        Connect(server);
        Command(kIdSend);
        EXPECT_TRUE(server.Completed());
        EXPECT_EQ(server.data_received(), std::vector<std::string>{"second!"});
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(LocalCommands, TrailingBlankTest,
                         testing::Values(BlankCase{"DeleteBare", LocalCommand::Delete, false, "dup"},
                                         BlankCase{"DeleteLong", LocalCommand::Delete, true, "dup"},
                                         BlankCase{"RenameBare", LocalCommand::Rename, false, "dup"},
                                         BlankCase{"RenameLong", LocalCommand::Rename, true, "dup"},
                                         BlankCase{"ViewBare", LocalCommand::View, false, "dup"},
                                         BlankCase{"ViewLong", LocalCommand::View, true, "dup"},
                                         BlankCase{"ExecBare", LocalCommand::Exec, false, "dup.xyz"},
                                         BlankCase{"ExecLong", LocalCommand::Exec, true, "dup.xyz"},
                                         BlankCase{"SendBare", LocalCommand::Send, false, "dup"},
                                         BlankCase{"SendLong", LocalCommand::Send, true, "dup"}),
                         [](const testing::TestParamInfo<BlankCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
