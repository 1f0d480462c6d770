// The files a receive asks for are the entries behind the selected rows of
// the remote file list, by their exact bytes, whatever the row's text
// shows and in whatever order the list keeps its rows.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "listing/parse_listing.h"
#include "listing/remote_directory.h"
#include "main_window_transfer.h"
#include "ui/main_controls.h"

namespace {

using fixtures::Expect;
using fixtures::Send;

struct SelectionCase {
    const char* what;
    bool longdir;
    bool sortlbx;
    std::vector<std::string> names;  // listed in this order
    std::vector<int> rows;           // selected rows of the file list
    std::vector<std::string> asked;  // the files RETR asks for, in order
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.what; }

std::string UnixLine(const std::string& name) {
    return "-rw-r--r--   1 user     group           5 Mar  3  1995 " + name + "\r\n";
}

class SelectedEntriesTest : public transfer_test::MainWindowTransferTest,
                            public testing::WithParamInterface<SelectionCase> {
protected:
    // The remote lists filled from a listing of the names, as DoDirList
    // fills them.
    void ShowListing(const std::vector<std::string>& names) {
        std::string text = "total 1\r\n";
        for (const std::string& name : names) text += UnixLine(name);
        std::FILE* f = fmemopen(text.data(), text.size(), "r");
        ASSERT_NE(f, nullptr);
        ParseListingStream(session_, f, RemoteLists{win().List(kIdRemoteDirs), win().List(kIdRemoteFiles), 4},
                           session_.listing);
        std::fclose(f);
    }
};

TEST_P(SelectedEntriesTest, ReceiveAsksForTheSelectedEntriesExactly) {
    const SelectionCase& c = GetParam();
    std::vector<fixtures::Step> script{Send("220 ready"), Expect("TYPE I", "200 ok")};
    for (const std::string& name : c.asked) {
        script.push_back(Expect("PASV").Pasv());
        script.push_back(Expect("RETR " + name, "150 here it comes").SendData("data"));
    }
    fixtures::ScriptedFtpServer server(script);
    Connect(server);
    session_.profile.host_type = 6010;
    g_options.longdir = c.longdir;
    g_options.sortlbx = c.sortlbx;
    RecreateRemoteFileList(win());
    ShowListing(c.names);
    gui::ListBox* files = win().List(kIdRemoteFiles);
    ASSERT_EQ(files->GetCount(), static_cast<int>(c.names.size()));
    for (int row : c.rows) {
        files->SetSel(row, true);
        files->SetCaretIndex(row);
    }

    Command(kIdReceive);

    EXPECT_TRUE(server.Completed());
    for (const std::string& name : c.asked) EXPECT_EQ(transfer_test::ReadFile(Path(name)), "data") << name;
}

INSTANTIATE_TEST_SUITE_P(
    Selections, SelectedEntriesTest,
    testing::Values(
        SelectionCase{"non_utf8_bytes_and_blanks",
                      false,
                      false,
                      {"caf\xe9 \xfe menu.txt"},
                      {0},
                      {"caf\xe9 \xfe menu.txt"}},
        // The row's text holds the separator once more after the name, so
        // the text alone would give back "a".
        SelectionCase{"separator_inside_the_name", true, false, {"a\t| b.txt"}, {0}, {"a\t| b.txt"}},
        SelectionCase{"padded_row_of_a_short_name", true, false, {"x", "y"}, {1}, {"y"}},
        // The sorted list shows Alpha, mid, zeta: its rows are not the
        // listing's order.
        SelectionCase{"rows_of_a_sorted_list",
                      true,
                      true,
                      {"zeta.txt", "Alpha.txt", "mid.txt"},
                      {0, 2},
                      {"Alpha.txt", "zeta.txt"}},
        SelectionCase{"rows_of_a_sorted_list_bare_names", false, true, {"b", "C", "a"}, {1}, {"b"}}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.what); });

}  // namespace
