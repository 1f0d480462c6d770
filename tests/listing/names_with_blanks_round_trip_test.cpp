// A name with blanks, as the listing rules read it, goes back to the server
// byte for byte: RETR fetches that file and CWD enters that folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>
#include <string>

#include "fixtures/real_ftp_server.h"
#include "fixtures/scripted_ftp_server.h"
#include "listing/parse_listing.h"
#include "listing_fixture.h"
#include "session/remote_commands.h"
#include "session/session.h"
#include "session/transfer_drivers.h"
#include "session/transfer_session_test.h"

namespace {

using fixtures::Expect;
using fixtures::ExpectPrefix;
using fixtures::RealServerKind;
using fixtures::Send;
using transfer_test::ReadText;

// Adds the steps the tests share: list, pick out one item, log in, fetch. They work on session_
// and its control socket; LogInto opens the connection itself, while ListRemote and Retrieve need
// one that is already open.
class NamesWithBlanksTest : public transfer_test::TransferTest {
protected:
    // The remote lists after a listing of the current folder, with bare
    // names (LONGDIR off), so that each item is the name the commands take.
    Items ListRemote(int host_type, const char* command = "LIST -rtaFl") {
        ApplyListingSettings(session_, {.host_type = host_type, .longdir = false});
        // The 2 is the first digit of the server's closing reply. EXPECT is used because ASSERT
        // can't return from a function that gives a value, so after a failure the parse below
        // still runs and may add failures of its own.
        EXPECT_EQ(ReceiveListing(session_, session_.state.ctrl_skt, command), 2)
            << testing::PrintToString(fixtures::LoggedLines());
        gui::memory::MemoryListBox dirs(true);
        gui::memory::MemoryListBox files(false);
        RemoteLists lists{&dirs, &files, 4};
        RemoteListing listing;
        EXPECT_TRUE(ParseListing(session_, session_.listing_file.c_str(), lists, listing));
        return ListedItems(dirs, files);
    }

    // The one item of the given kind ('D' or 'F') in the lists.
    static std::string Only(const Items& items, char kind) {
        // An item is the kind letter, a tab and the name, as in "D\tMy Folder", so the name begins
        // at index 2. Without a match the result is empty; a second match is recorded as a failure
        // and replaces the first.
        std::string found;
        for (const std::string& item : items) {
            if (item[0] != kind) continue;
            EXPECT_TRUE(found.empty()) << "more than one: " << found << ", " << item;
            found = item.substr(2);
        }
        return found;
    }

    // Logged in to the real server in passive mode, in the given folder.
    void LogInto(const fixtures::RealFtpServer& server, const char* folder) {
        session_.profile.passive = true;
        Connect(server.host(), server.port());
        // USER has to be answered with a 3xx reply, which asks for the password, and PASS with a
        // 2xx. A failed ASSERT leaves just this function, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(SendCommand(session_, session_.state.ctrl_skt, "USER %s", server.user().c_str()), 3);
        ASSERT_EQ(SendCommand(session_, session_.state.ctrl_skt, "PASS %s", server.password().c_str()), 2);
        ASSERT_EQ(ChangeDir(session_, session_.state.ctrl_skt, folder), 2);
    }

    // Puts the name behind "RETR " unchanged, with no trimming or quoting, so "   zxbox" goes out
    // with four blanks after RETR. 'I' asks for a binary transfer, which the scripts see as "TYPE
    // I". The result is the reply class, and callers expect 2.
    int Retrieve(const std::string& name, const std::string& local) {
        return ReceiveFile(session_, session_.state.ctrl_skt, ("RETR " + name).c_str(), Local(local).c_str(),
                           'I');
    }
};

// One style of listing with the two names that must come out of it. The names are compared with
// the list items and also built into the commands the script expects, so they stand without
// decoration: "Program Files/" in the listing is "Program Files" here.
struct ScriptedCase {
    const char* what;
    int host_type;
    std::string listing;  // one folder and one file, CR LF line ends
    std::string file;     // the names as the server knows them
    std::string folder;
};

TEST_F(NamesWithBlanksTest, ScriptedServerGetsTheNamesAsListed) {
    const ScriptedCase cases[] = {
        {"UNIX", 6010,
         "total 8\r\n"
         "drwxr-xr-x   2 ftp      ftp          4096 Mar  3  2020 Program Files/\r\n"
         "-rw-r--r--   1 ftp      ftp          1024 Jan  5 10:00 Executive Summary.doc\r\n",
         "Executive Summary.doc", "Program Files"},
        {"Windows NT", 6016,
         "09-13-10  01:08PM       <DIR>          Program Files\r\n"
         "01-16-19  02:14PM                 1024 Executive Summary.doc\r\n",
         "Executive Summary.doc", "Program Files"},
        {"z/OS UNIX under MVS", 6018,
         "drwxr-xr-x   2 USER1    SYS1        8192 Jun 28  2013 old reports\r\n"
         "-rw-r--r--   1 USER1    SYS1        1024 Jun 28 10:01 notes on z.txt\r\n",
         "notes on z.txt", "old reports"},
        {"IBM i", 6017,
         "QSYS        8192 04/27/19 11:05:28 *DIR       Shared Stuff\r\n"
         "QPGMR         14 05/06/19 10:19:33 *STMF      notes on build.txt\r\n",
         "notes on build.txt", "Shared Stuff"},
        {"IBM i: a stream file by its path, a folder listed with its slash", 6017,
         "QSYS           12288 01/22/00 00:22:02 *DIR       Shared Stuff/\r\n"
         "JOHN           12345 10/05/03 12:00:00 *STMF      /home/john/my report.txt\r\n",
         "/home/john/my report.txt", "Shared Stuff"},
    };
    for (const ScriptedCase& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::ScriptedFtpServer server({
            Send("220 ready"),
            Expect("PASV").Pasv(),
            Expect("LIST -rtaFl", "150 Here comes the listing").SendData(c.listing),
            Expect("TYPE I", "200 Type set to I"),
            Expect("PASV").Pasv(),
            Expect("RETR " + c.file, "150 Opening").SendData("contents"),
            Expect("CWD " + c.folder, "250 Directory changed"),
        });
        session_.profile.passive = true;
        session_.state.cdup_ok = true;
        Connect(server.host(), server.port());
        const Items items = ListRemote(c.host_type);
        // The names taken from the lists are sent below, not the expected ones from the case. A
        // misread name therefore fails twice: in the comparison and as a command the script
        // doesn't know.
        const std::string file = Only(items, 'F');
        const std::string folder = Only(items, 'D');
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(Retrieve(file, "got"), 2);
        EXPECT_EQ(ReadText(Local("got")), "contents");
        EXPECT_EQ(ChangeDir(session_, session_.state.ctrl_skt, folder.c_str()), 2);
        EXPECT_TRUE(server.Completed());
        // All cases share session_, so this connection is closed before the next case connects to
        // another server.
        Disconnect();
    }
}

// Blanks that begin or end a name after a UNIX date are the name's own: the
// file is fetched and the folder entered by the name with all of them, as
// the transfer driver and the folder list hand them to the commands.
TEST_F(NamesWithBlanksTest, BlanksAroundUnixNamesGoBackOnTheWire) {
    // One blank after the date separates it from the name and the others belong to the name: the
    // four blanks after "2020" leave "   zxbox" with three. The third line has the other date
    // form, year first, and blanks at the name's end.
    const std::string listing =
        "drwxr-xr-x   2 ftp      ftp          4096 Mar  3  2020 zxdir  \r\n"
        "-rw-r--r--   1 ftp      ftp             4 Mar  3  2020    zxbox\r\n"
        "-rw-r--r--   1 ftp      ftp             4 2005-06-07 21:22 zxbox   \r\n";
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("PASV").Pasv(),
        Expect("LIST -rtaFl", "150 Here comes the listing").SendData(listing),
        Expect("TYPE I", "200 Type set to I"),
        Expect("PASV").Pasv(),
        Expect("RETR    zxbox", "150 Opening").SendData("lead"),
        Expect("PASV").Pasv(),
        Expect("RETR zxbox   ", "150 Opening").SendData("tail"),
        Expect("CWD zxdir  ", "250 Directory changed"),
    });
    session_.profile.passive = true;
    Connect(server.host(), server.port());
    // With longdir on, a row of the file list holds information beside the name. The row's text is
    // thus no name to send, and the loop below asks the entry for CommandName instead.
    ApplyListingSettings(session_, {.host_type = 6010, .longdir = true});
    ASSERT_EQ(ReceiveListing(session_, session_.state.ctrl_skt, "LIST -rtaFl"), 2);
    gui::memory::MemoryListBox dirs(true);
    gui::memory::MemoryListBox files(false);
    RemoteListing remote;
    ASSERT_TRUE(ParseListing(session_, session_.listing_file.c_str(), RemoteLists{&dirs, &files, 4}, remote));
    // The loop reads rows 0 and 1, so a different count ends the test first.
    ASSERT_EQ(remote.FileCount(), 2u);
    const char* contents[] = {"lead", "tail"};
    for (int row = 0; row < 2; ++row) {
        const std::optional<RemoteEntry> entry = RemoteFileAt(remote, row);
        ASSERT_TRUE(entry);
        const std::string name(entry->CommandName());
        // Each row gets its own local file, got0 and got1, so the content of one fetch can't pass
        // for that of the other.
        EXPECT_EQ(Retrieve(name, "got" + std::to_string(row)), 2) << "[" << name << "]";
        EXPECT_EQ(ReadText(Local("got" + std::to_string(row))), contents[row]);
    }
    // The parent entry takes index 0, which makes index 1 the folder from the listing. This is an
    // ASSERT because the next line reads that index.
    ASSERT_EQ(dirs.Items(), (Items{"..", "zxdir  "}));
    EXPECT_EQ(ChangeDir(session_, session_.state.ctrl_skt, dirs.Items()[1].c_str()), 2);
    EXPECT_TRUE(server.Completed());
    Disconnect();
}

// Adds the kind of server as a parameter to the fixture, so that each test written on it runs once
// for every server named in the instantiation below.
class NamesWithBlanksRealServerTest : public NamesWithBlanksTest,
                                      public testing::WithParamInterface<RealServerKind> {};

TEST_P(NamesWithBlanksRealServerTest, FileAndFolderNamedWithBlanksAreFetchedAndEntered) {
    // The server must outlive every command of the test, and its files have to be in place before
    // the listing is asked for.
    std::unique_ptr<fixtures::RealFtpServer> server = fixtures::StartRealFtpServer(GetParam());
    server->MakeDir("names");
    server->PutFile("names/Executive Summary.doc", "the summary");
    server->MakeDir("names/My Folder");
    server->PutFile("names/My Folder/Inner  File.txt", "two blanks inside");
    ASSERT_NO_FATAL_FAILURE(LogInto(*server, "names"));

    // pyftpdlib takes "-rtaFl" for a path; the names are what this is about.
    Items top = ListRemote(6010, "LIST");
    // Folders come before files in the items, and the parent entry ".." is not among them, so Only
    // finds a single 'D'.
    EXPECT_EQ(top, (Items{"D\tMy Folder", "F\tExecutive Summary.doc"})) << server->name();
    ASSERT_EQ(Retrieve(Only(top, 'F'), "summary"), 2);
    EXPECT_EQ(ReadText(Local("summary")), "the summary");

    // The next listing and fetch name no path, so they depend on this change of folder having
    // worked.
    ASSERT_EQ(ChangeDir(session_, session_.state.ctrl_skt, Only(top, 'D').c_str()), 2);
    Items inner = ListRemote(6010, "LIST");
    EXPECT_EQ(inner, (Items{"F\tInner  File.txt"}));
    ASSERT_EQ(Retrieve(Only(inner, 'F'), "inner"), 2);
    EXPECT_EQ(ReadText(Local("inner")), "two blanks inside");
}

TEST_P(NamesWithBlanksRealServerTest, NamesBeginningOrEndingInBlanksAreFetchedAndEntered) {
    std::unique_ptr<fixtures::RealFtpServer> server = fixtures::StartRealFtpServer(GetParam());
    server->MakeDir("edges");
    server->PutFile("edges/   zxbox", "leading");
    server->PutFile("edges/zxbox   ", "trailing");
    server->MakeDir("edges/zxdir  ");
    server->PutFile("edges/zxdir  /inside", "inner");
    ASSERT_NO_FATAL_FAILURE(LogInto(*server, "edges"));

    // These are the steps of ListRemote written out, because the names are read from the
    // RemoteListing, which ListRemote doesn't hand back.
    ApplyListingSettings(session_, {.host_type = 6010, .longdir = false});
    ASSERT_EQ(ReceiveListing(session_, session_.state.ctrl_skt, "LIST"), 2);
    gui::memory::MemoryListBox dirs(true);
    gui::memory::MemoryListBox files(false);
    RemoteListing remote;
    ASSERT_TRUE(ParseListing(session_, session_.listing_file.c_str(), RemoteLists{&dirs, &files, 4}, remote));
    std::vector<std::string> names;
    for (int row = 0; row < static_cast<int>(remote.FileCount()); ++row)
        names.emplace_back(RemoteFileAt(remote, row)->CommandName());
    // The order in which a server lists its files is not part of the test. Sorted, "   zxbox"
    // comes first, since a blank is lower than 'z'.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names, (std::vector<std::string>{"   zxbox", "zxbox   "})) << server->name();
    EXPECT_EQ(dirs.Items(), (Items{"..", "zxdir  "}));
    for (const std::string& name : names) {
        // Both fetches write to the same local file, so the second one has to replace what the
        // first left there.
        ASSERT_EQ(Retrieve(name, "got"), 2) << "[" << name << "]";
        EXPECT_EQ(ReadText(Local("got")), name[0] == ' ' ? "leading" : "trailing");
    }
    ASSERT_EQ(ChangeDir(session_, session_.state.ctrl_skt, "zxdir  "), 2);
    // Finding "inside" shows that the folder with the two blanks was really entered, beyond the
    // reply to CWD.
    EXPECT_EQ(ListRemote(6010, "LIST"), (Items{"F\tinside"}));
}

// The server's name ends the test's name, so a failure tells which server it came from.
INSTANTIATE_TEST_SUITE_P(Servers, NamesWithBlanksRealServerTest,
                         testing::Values(RealServerKind::Pyftpdlib, RealServerKind::Vsftpd),
                         [](const auto& info) { return std::string(fixtures::RealServerName(info.param)); });

// MLSD gives every name to its last byte: blanks before and inside, UTF-8,
// a semicolon; each name listed fetches its file, and a file sent under
// such a name is listed under it again.
TEST_F(NamesWithBlanksTest, MachineListingsOfPyftpdlibKeepEveryByteOfTheNames) {
    std::unique_ptr<fixtures::RealFtpServer> server = fixtures::StartRealFtpServer(RealServerKind::Pyftpdlib);
    // A hex escape swallows every hex digit that follows it. Here a blank and an 'm' end the
    // escapes; a letter from a to f directly behind one would need the literal split in two.
    const std::vector<std::string> names = {"  lead", "caf\xc3\xa9 cr\xc3\xa8me.txt", "a;b=c"};
    server->MakeDir("names");
    server->MakeDir("names/ sub folder");
    // Each file contains its own name, so fetching the wrong one shows in the text.
    for (const std::string& name : names) server->PutFile("names/" + name, "is " + name);
    ASSERT_NO_FATAL_FAILURE(LogInto(*server, "names"));

    // The host type stays at 6010, the one used for UNIX lists; the command is what brings the
    // machine listing.
    Items listed = ListRemote(6010, "MLSD");
    Items expected = {"D\t sub folder"};
    for (const std::string& name : names) expected.push_back("F\t" + name);
    // Both sides are sorted, so the server's order and the order of names above don't matter.
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_EQ(Retrieve(names[i], "got" + std::to_string(i)), 2);
        EXPECT_EQ(ReadText(Local("got" + std::to_string(i))), "is " + names[i]);
    }

    // Begins with a blank and ends in a two-byte character, so "STOR " plus this name has two
    // blanks on the wire.
    const std::string sent = " sent caf\xc3\xa9";
    transfer_test::WriteText(Local("up"), "uploaded");
    ASSERT_EQ(SendFile(session_, session_.state.ctrl_skt, ("STOR " + sent).c_str(), Local("up").c_str(), 'I'), 2);
    // Read on the server's side, so the stored name is checked without help from the listing code.
    EXPECT_EQ(server->ReadFile("names/" + sent), "uploaded");
    listed = ListRemote(6010, "MLSD");
    // The folder now holds the earlier files too, so the new one is looked for instead of
    // comparing the whole list.
    EXPECT_NE(std::find(listed.begin(), listed.end(), "F\t" + sent), listed.end());
    ASSERT_EQ(ChangeDir(session_, session_.state.ctrl_skt, " sub folder"), 2);
}

}  // namespace
