/*
 * Runs DoDirList against a scripted FTP server and checks the path, directory and file boxes it
 * fills and the listing cache it keeps in the session. Small builders make the PWD, LIST and MLSD
 * parts of a script, and Run plays them on a new connection while its callback makes the calls. A
 * script also shows what must not be sent: where a listing should come from the cache there is no
 * LIST step, so asking for one would fail the test. Session options set by a test decide the host
 * type, the use of machine listings and whether the host is probed.
 */
#include <unistd.h>

#include <string>
#include <vector>

#include "fixtures/scripted_ftp_server.h"
#include "listing/dir_list.h"
#include "listing/listed_size.h"
#include "listing/listing_cache.h"
#include "listing/remote_directory.h"
#include "platform/fs/run_temp_folder.h"
#include "platform/gui/memory/memory_controls.h"
#include "session/session.h"
#include "session/session_temp_files.h"
#include "session/transfer_session_test.h"
#include "common/worker_busy.h"

namespace {

using fixtures::Expect;
using fixtures::ExpectPrefix;
using fixtures::Script;
using fixtures::Send;

constexpr int kPath = 961, kDirs = 929, kFiles = 931;

// One listing over an active data connection.
Script Listing(const std::string& lines, const char* completion = "226 done") {
    // PORT has to come first, as it tells the server where to connect when LIST makes it send. An
    // empty lines string gives a listing without entries, and the completion can be an error such
    // as 451.
    return {ExpectPrefix("PORT ", "200 ok"),
            Expect("LIST -rtaFl", "150 here").SendData(lines).Complete(completion)};
}

Script Pwd(const std::string& dir) { return {Expect("PWD", "257 \"" + dir + "\" is current")}; }

// Each part is a Script of its own, so a single step is passed in braces of its own, as in
// {Expect("PWD", ...)}.
Script Join(std::initializer_list<Script> parts) {
    Script all;
    for (const Script& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The first letter of the line, '-' here and 'd' below, decides whether the name ends up in the
// file box or in the directory box.
std::string FileLine(const std::string& name) { return "-rw-r--r-- 1 u g 5 Jan  1  2024 " + name + "\r\n"; }
std::string DirLine(const std::string& name) { return "drwxr-xr-x 2 u g 512 Jan  1  2024 " + name + "\r\n"; }

// Gives each test empty boxes and a session that counts as a UNIX host already detected. Tests
// change the session before they call Run, and those that loop over cases must undo by hand what
// one case leaves for the next.
class DirListTest : public transfer_test::TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        controls_.AddControl(kPath, gui::ControlKind::ComboBox, kPath, "", gui::kSorted | gui::kDropDownList,
                             {});
        controls_.AddControl(kDirs, gui::ControlKind::ListBox, kDirs, "", gui::kSorted, {});
        // Unlike the other two boxes this one is not sorted, so the tests see the files in the
        // order in which DoDirList added them.
        controls_.AddControl(kFiles, gui::ControlKind::ListBox, kFiles, "", gui::kExtendedSel, {});
        session_.profile.host_type = 6010;
        // Without this the first listing would probe the host with SYST and HELP, for which most
        // scripts have no steps.
        session_.state.host_detected = true;
        g_options.longdir = false;
        SetWorkerBusy(false);
    }
    void TearDown() override {
        // The cache is freed while its files' folder and the session are still in place; the base
        // class undoes its part last, the reverse of SetUp.
        FreeListingCache(session_);
        fs::RemoveRunTempFolder();
        TransferTest::TearDown();
    }
    // Plays the script after a greeting while op runs on the connection.
    void Run(Script steps, const std::function<void()>& op) {
        // Connect needs just the greeting, so it is put in front of every script. Completed is
        // checked before Disconnect, which keeps whatever Disconnect sends out of the script.
        steps.insert(steps.begin(), Send("220 ready"));
        fixtures::ScriptedFtpServer server(steps);
        Connect(server.host(), server.port());
        op();
        EXPECT_TRUE(server.Completed());
        Disconnect();
    }
    Panel Remote() { return Panel{&controls_, kPath, kDirs, kFiles, 4, ""}; }
    std::vector<std::string> Items(int id) { return controls_.State(id).list->Items(); }

    gui::memory::MemoryControls controls_;
};

TEST_F(DirListTest, PwdReplyGivesTheDirectoryShownInThePathBox) {
    struct Case {
        const char* name;
        const char* reply;
        const char* dir;
    };
    // The directory is the text after the first double quote, up to the next one or the end of the
    // reply; single quotes count only when there is no double quote. Without either, or when PWD
    // is refused, the name becomes "undecipherable" and the listing is still fetched and shown.
    const Case cases[] = {
        {"double quotes", "257 \"/usr/local\" is current directory", "/usr/local"},
        {"single quotes only", "257 'DISK$USER:[ME.SUB]' is current", "DISK$USER:[ME.SUB]"},
        {"double quotes win over single", "257 'x' \"/y\" here", "/y"},
        {"opening quote only", "257 \"/open ended", "/open ended"},
        {"no quote", "257 /no/quotes", "undecipherable"},
        {"refused", "550 no", "undecipherable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(Join({{Expect("PWD", c.reply)}, Listing(FileLine("f"))}),
            [&] { DoDirList(session_, Remote(), false); });
        EXPECT_STREQ(session_.remote_dir, c.dir);
        EXPECT_EQ(controls_.GetText(kPath), c.dir);
        EXPECT_EQ(Items(kFiles), std::vector<std::string>{"f"});
    }
}

TEST_F(DirListTest, ReuseShowsTheCachedListingAndReuseOffRefreshesIt) {
    // Each of the four calls sends PWD, because the cache is searched by the directory that it
    // names. Only the first call and the one with reuse off send LIST.
    Run(Join({Pwd("/home"), Listing(DirLine("sub") + FileLine("old")), Pwd("/home"),
              // Reuse off lists again into the same file...
              Pwd("/home"), Listing(DirLine("sub") + FileLine("new")),
              // ...which a later reuse shows.
              Pwd("/home")}),
        [&] {
            DoDirList(session_, Remote(), true);
            EXPECT_EQ(Items(kFiles), std::vector<std::string>{"old"});
            DoDirList(session_, Remote(), true);
            EXPECT_EQ(Items(kFiles), std::vector<std::string>{"old"});
            DoDirList(session_, Remote(), false);
            DoDirList(session_, Remote(), true);
        });
    // The listing has no line for the parent: DoDirList adds ".." itself.
    EXPECT_EQ(Items(kDirs), (std::vector<std::string>{"..", "sub"}));
    EXPECT_EQ(Items(kFiles), std::vector<std::string>{"new"});
    // Listing again with reuse off renewed the entry for /home instead of adding a second one, and
    // the path box likewise names it once.
    EXPECT_EQ(ListingCacheDirectories(session_), std::vector<std::string>{"/home"});
    EXPECT_EQ(Items(kPath), std::vector<std::string>{"/home"});
}

// /pub/Docs, then /pub/docs, then /pub/Docs again, each with reuse on: the
// script has the second LIST only where the two are different directories.
TEST_F(DirListTest, DirectoriesThatDifferInCaseAreOneOnlyWhereTheHostIgnoresCase) {
    struct Case {
        const char* name;
        int host_type;
        bool one_directory;
    };
    const Case cases[] = {
        {"UNIX", 6010, false},        {"Sun Solaris", 6020, false},  {"Unisys 5000", 6009, false},
        {"VMS UCX", 6012, true},      {"IBM MVS", 6018, true},       {"IBM VM", 6004, true},
        {"Microsoft NT", 6016, true}, {"IBM PC TCP/IP", 6003, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session_.profile.host_type = c.host_type;
        Script steps = Join({Pwd("/pub/Docs"), Listing("Upper\r\n"), Pwd("/pub/docs")});
        // On UNIX the commands are PWD, LIST, PWD, LIST, PWD; on VMS UCX they are PWD, LIST, PWD,
        // PWD, as /pub/docs is found under /pub/Docs. The third call finds its listing in the
        // cache either way.
        if (!c.one_directory) steps = Join({steps, Listing("lower\r\n")});
        steps = Join({steps, Pwd("/pub/Docs")});
        std::vector<std::string> files;
        Run(steps, [&] {
            for (int i = 0; i < 3; ++i) {
                DoDirList(session_, Remote(), true);
                files.push_back(session_.listing_file);
            }
        });
        // The same listing file means the same cache entry. The contents are not compared, so the
        // listed lines need not follow the host type's format.
        EXPECT_EQ(files[1] == files[0], c.one_directory);
        EXPECT_EQ(files[2], files[0]);
        const std::vector<std::string> two = {"/pub/Docs", "/pub/docs"};
        const std::vector<std::string> one = {"/pub/Docs"};
        EXPECT_EQ(ListingCacheDirectories(session_), c.one_directory ? one : two);
        EXPECT_EQ(Items(kPath), c.one_directory ? one : two);
        EXPECT_EQ(controls_.GetText(kPath), "/pub/Docs");
        // The session and the boxes serve all cases. Without a panel argument the path box is not
        // emptied along with the cache, so that is done separately.
        FreeListingCache(session_);
        controls_.List(kPath)->ResetContent();
    }
}

TEST_F(DirListTest, TwentiethDirectoryDropsTheFirstOnesFile) {
    Script steps;
    for (int i = 0; i < 20; ++i) steps = Join({steps, Pwd("/d" + std::to_string(i)), Listing(FileLine("f"))});
    std::string first_file;
    Run(steps, [&] {
        for (int i = 0; i < 20; ++i) {
            DoDirList(session_, Remote(), true);
            if (i == 0) first_file = ListingCacheFile(session_, 0);
            // With i at 18 the cache holds 19 directories, as many as it keeps, and nothing has
            // been dropped yet. The next one, /d19, pushes out /d0 and removes its file.
            if (i == 18) { EXPECT_EQ(::access(first_file.c_str(), F_OK), 0); }
        }
    });
    EXPECT_NE(::access(first_file.c_str(), F_OK), 0);
    std::vector<std::string> dirs = ListingCacheDirectories(session_);
    ASSERT_EQ(dirs.size(), 19u);
    EXPECT_EQ(dirs.front(), "/d1");
    EXPECT_EQ(dirs.back(), "/d19");

    const Panel remote = Remote();
    // Given the panel, FreeListingCache empties the path box as well as the cache.
    FreeListingCache(session_, &remote);
    EXPECT_TRUE(ListingCacheDirectories(session_).empty());
    EXPECT_EQ(Items(kPath).size(), 0u);
}

TEST_F(DirListTest, CdcCyberAsksNoPwdWithReuse) {
    session_.profile.host_type = 6026;
    // With reuse on this host type gets no PWD, so the directory is unknown and nothing in the
    // cache can be taken for it: the second call lists again. With reuse off PWD is sent and gives
    // X.
    Run(Join({Listing("a\r\n"), Listing("a\r\n"), Pwd("X"), Listing("a\r\n")}), [&] {
        DoDirList(session_, Remote(), true);
        DoDirList(session_, Remote(), true);
        EXPECT_STREQ(session_.remote_dir, "undecipherable");
        DoDirList(session_, Remote(), false);
    });
    // Both unknown directories keep an entry of their own although their names are equal.
    EXPECT_EQ(ListingCacheDirectories(session_),
              (std::vector<std::string>{"undecipherable", "undecipherable", "X"}));
}

TEST_F(DirListTest, FailedListingLeavesOnlyTheParent) {
    controls_.List(kFiles)->AddString("stale");
    // The 451 arrives as the completion after an empty transfer. The old file is removed all the
    // same, ".." is shown even for "/", and the busy mark must be taken back on this path too, or
    // later listings would be held off.
    Run(Join({Pwd("/"), Listing("", "451 local error")}), [&] { DoDirList(session_, Remote(), false); });
    EXPECT_EQ(Items(kDirs), std::vector<std::string>{".."});
    EXPECT_TRUE(Items(kFiles).empty());
    EXPECT_TRUE(transfer_test::WasLogged("DoDirList returned 4"));
    EXPECT_FALSE(WorkerBusy());
}

TEST_F(DirListTest, RefusedOptionsFallBackToPlainList) {
    // The second attempt has a PORT of its own, since each LIST needs a new data connection. The
    // 550 is taken as a refusal of the options, not as an empty folder.
    Run(Join({Pwd("/"),
              {ExpectPrefix("PORT ", "200 ok"), Expect("LIST -rtaFl", "550 No such file or directory."),
               ExpectPrefix("PORT ", "200 ok"), Expect("LIST", "150 here").SendData(FileLine("f"))}}),
        [&] { DoDirList(session_, Remote(), false); });
    EXPECT_EQ(Items(kFiles), std::vector<std::string>{"f"});
}

// Where the failed listing above left just "..", this host type keeps the directories it showed
// before and gets no parent entry.
TEST_F(DirListTest, RsxKeepsItsDirectoryListWhenTheListingFails) {
    session_.profile.host_type = 6019;
    controls_.List(kDirs)->AddString("[1,2]");
    Run(Join({Pwd("DU0:[1,2]"), Listing("", "451 cannot")}), [&] { DoDirList(session_, Remote(), false); });
    EXPECT_EQ(Items(kDirs), std::vector<std::string>{"[1,2]"});
}

TEST_F(DirListTest, NotConnectedEmptiesBothListsWithoutParent) {
    controls_.List(kDirs)->AddString("sub");
    controls_.List(kFiles)->AddString("f");
    controls_.List(kPath)->AddString("/seen");
    // No server is started, so the call has to return before it sends anything. The two lists are
    // emptied, but the path box keeps its text.
    session_.state.connected = false;
    DoDirList(session_, Remote(), true);
    EXPECT_TRUE(Items(kDirs).empty());
    EXPECT_TRUE(Items(kFiles).empty());
    EXPECT_EQ(controls_.GetText(kPath), "/seen");
}

TEST_F(DirListTest, ProbesTheHostOnceAndWaitsForARunningTransfer) {
    session_.state.host_detected = false;
    session_.profile.host_type = 6000;
    // The probe comes between the first PWD and its LIST. The second call takes the listing from
    // the cache, and the third, made while a worker is busy, sends nothing at all, so the script
    // ends with the second PWD.
    Run(Join({Pwd("/"),
              {Expect("SYST", "215 UNIX Type: L8"), Expect("HELP", "214 MKD RMD DELE RNFR")},
              Listing(FileLine("f")),
              Pwd("/")}),
        [&] {
            DoDirList(session_, Remote(), true);
            EXPECT_TRUE(session_.state.host_detected);
            DoDirList(session_, Remote(), true);
            SetWorkerBusy(true);
            DoDirList(session_, Remote(), false);
            SetWorkerBusy(false);
        });
    EXPECT_EQ(Items(kFiles), std::vector<std::string>{"f"});
}

Script MachineListing(const std::string& lines) {
    return {ExpectPrefix("PORT ", "200 ok"), Expect("MLSD", "150 here").SendData(lines)};
}

// A server that offers MLST is listed by MLSD: every name exactly as the
// line ends, the folder itself and its parent left out, links as VLINK
// says; a listing taken back from the cache is read as the MLSD it is.
TEST_F(DirListTest, AServerThatOffersMachineListingsIsListedByThem) {
    session_.features.mlst = true;
    // With vlink at 0 a link is listed as a file, so hosts belongs in the file box.
    g_options.vlink = 0;
    const std::string lines =
        "type=cdir;modify=20240102030405; /home\r\n"
        "type=pdir;modify=20240102030405; /\r\n"
        "type=dir;modify=20240102030405; my docs\r\n"
        "type=file;size=5;modify=20240102030405; my file.txt\r\n"
        "type=file;size=5;modify=20240102030405;   lead\r\n"
        "type=file;size=5;modify=20240102030405; trail  \r\n"
        "type=file;size=5; a;b=c\r\n"
        "type=OS.unix=slink:/etc/hosts;size=10; hosts\r\n";
    Run(Join({Pwd("/home"), MachineListing(lines), Pwd("/home")}), [&] {
        DoDirList(session_, Remote(), false);
        DoDirList(session_, Remote(), true);
    });
    EXPECT_EQ(Items(kDirs), (std::vector<std::string>{"..", "my docs"}));
    // The facts end at the first blank: of the three before "lead" two belong to the name, and
    // "a;b=c" keeps its own semicolon. The two entries without a modify fact come first, and the
    // three with equal times follow by name.
    EXPECT_EQ(Items(kFiles), (std::vector<std::string>{"a;b=c", "hosts", "  lead", "my file.txt", "trail  "}));
    EXPECT_EQ(ListedFileSize(session_, "trail  "), 5);
    EXPECT_EQ(ListedFileSize(session_, "hosts"), 0);  // a link's own size
}

// A machine listing comes in the server's directory order; the file list
// shows it as the LIST of the host-type rules would, oldest first, and by
// name within the same minute.
TEST_F(DirListTest, AMachineListingIsShownOldestFirst) {
    session_.features.mlst = true;
    const std::string lines =
        "type=file;size=1;modify=20240305101500; newest\r\n"
        "type=dir;modify=20200101000000; folder\r\n"
        "type=file;size=1;modify=20230101000000; oldest\r\n"
        "type=file;size=1;modify=20240305101559; b same minute\r\n"
        "type=file;size=1;modify=20240305101501; a same minute\r\n"
        "type=file;size=1;modify=20240305101400; middle\r\n";
    Run(Join({Pwd("/"), MachineListing(lines)}), [&] { DoDirList(session_, Remote(), false); });
    // Seconds do not count: 10:15:59, 10:15:01 and 10:15:00 are the same minute, so those three go
    // by name, after the entry of 10:14.
    EXPECT_EQ(Items(kFiles), (std::vector<std::string>{"oldest", "middle", "a same minute", "b same minute",
                                                       "newest"}));
    EXPECT_EQ(Items(kDirs), (std::vector<std::string>{"..", "folder"}));
}

// A server that offers MLSD and then refuses it is listed by LIST, from
// then on without asking again; a profile with MLSD=0 never asks.
TEST_F(DirListTest, MachineListingsFallBackToListOnceOrAreSwitchedOff) {
    struct Case {
        const char* name;
        bool allowed;
        Script script;
    };
    // In the first case MLSD is asked once, and after the 500 the same call goes on with LIST; the
    // second call starts with LIST. In the other case the server still offers MLSD, but the
    // profile forbids it.
    const Case cases[] = {
        {"refused, then LIST every time",
         true,
         Join({Pwd("/"), {ExpectPrefix("PORT ", "200 ok"), Expect("MLSD", "500 Unknown command.")},
               Listing(FileLine("f")), Pwd("/"), Listing(FileLine("g"))})},
        {"switched off", false, Join({Pwd("/"), Listing(FileLine("f")), Pwd("/"), Listing(FileLine("g"))})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The history is cleared so that the message logged by the first case cannot be found in
        // the second.
        ClearMessageHistory();
        session_.features.mlst = true;
        // The refusal is remembered in the session. Left set, it alone would keep the second case
        // from asking, and the test would show nothing about the profile's switch.
        session_.machine_listing_failed = false;
        session_.profile.machine_listings = c.allowed;
        Run(c.script, [&] {
            DoDirList(session_, Remote(), false);
            EXPECT_EQ(Items(kFiles), std::vector<std::string>{"f"});
            DoDirList(session_, Remote(), false);
        });
        EXPECT_EQ(Items(kFiles), std::vector<std::string>{"g"});
        EXPECT_EQ(transfer_test::WasLogged("MLSD failed, so listing with LIST from now on"), c.allowed);
    }
}

}  // namespace
