// What a transfer asks a server that offers SIZE, MDTM and MFMT, and what
// becomes of the file's time; a server that offers none of them, or a
// profile with KEEPTIME=0, sees the commands it always saw.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "main_window_transfer.h"
#include "session/session.h"

namespace {

using fixtures::Expect;
using fixtures::Send;
using transfer_test::ReadFile;
using transfer_test::WriteFile;

constexpr int64_t kServerTime = 1704164645;  // 2024-01-02 03:04:05 UTC
constexpr int64_t kListedTime = 1583298367;  // 2020-03-04 05:06:07 UTC

// The features default to off, so a case names just those it turns on.
struct Offered {
    bool size = false, mdtm = false, mfmt = false;
};

// The size each status dialog was opened with.
class SizeWatchingSeam : public transfer_test::CountingSeam {
public:
    explicit SizeWatchingSeam(const Session& session) : session_(session) {}
    // The size is read after the base class has handled the opening, and each call adds one entry.
    // Comparing the whole vector therefore checks the number of dialogs as well as the sizes.
    bool OpenStatusDialog(Session& session, const StatusFile& file) override {
        const bool open = CountingSeam::OpenStatusDialog(session, file);
        sizes.push_back(session_.state.expected_size);
        return open;
    }
    std::vector<int64_t> sizes;

private:
    const Session& session_;
};

class KeptTimeTest : public transfer_test::MainWindowTransferTest {
protected:
    // The flags are set directly, which is why the scripts hold no exchange about features between
    // the greeting and the first transfer command.
    void Offer(const Offered& offered) {
        session_.features.size = offered.size;
        session_.features.mdtm = offered.mdtm;
        session_.features.mfmt = offered.mfmt;
    }
    // The listing of the remote folder the files are chosen from.
    void Listing(const std::string& text, bool machine) {
        // With no text the session's listing fields stay untouched, which is how a case runs
        // without a listing.
        if (text.empty()) return;
        WriteFile(Path("listing"), text);
        session_.listing_file = Path("listing").string();
        // This flag tells the session which format the file has: facts such as "type=file;size=5;"
        // or the columns of a LIST reply.
        session_.listing_machine = machine;
    }
    // Fractions of a second are dropped, so the result compares directly with the whole-second
    // constants and with std::time.
    int64_t ModifiedAt(const std::string& name) {
        struct stat st {};
        EXPECT_EQ(stat(Path(name).c_str(), &st), 0) << name;
        return st.st_mtim.tv_sec;
    }
    void SetModified(const std::string& name, int64_t seconds) {
        const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, Path(name).c_str(), times, 0), 0);
    }
};

// The folder's own entry comes first with another time, so taking the time from the wrong line
// would show. The size of 5 is the length of "alpha", the data Retrieve sends, so this entry
// agrees with the received file.
constexpr const char* kMachineListing =
    "type=cdir;modify=20200101000000; .\r\n"
    "type=file;size=5;modify=20200304050607; a\r\n";

// One row gives the server's features, the profile and the listing on one side, and the expected
// commands and results on the other.
struct ReceiveCase {
    const char* name;
    Offered offered;
    bool keep_time;
    // In 'I' the script begins with TYPE I; the 'A' row expects neither TYPE nor SIZE before PASV.
    char mode;
    std::string listing;  // "" none; a machine listing when it begins "type="
    // The steps stand in the order the commands are expected: SIZE before PASV, MDTM after RETR.
    fixtures::Script script;
    // 0 means the size was unknown when the dialog opened, as after a refused SIZE. It is the
    // announced size and not the received one: the row whose listing says 3 expects 3 although 5
    // bytes arrive.
    int64_t progress_size;  // what the status dialog took for 100 %
    // The LIST row expects 0 although its line shows "Mar  3 12:30": that time is not applied to
    // the file, while the modify fact of a machine listing is.
    int64_t modified;       // the received file's time; 0 for the time of the transfer
};

class KeptTimeReceiveTest : public KeptTimeTest, public testing::WithParamInterface<ReceiveCase> {};

// The test runs a single file through the Receive command, then checks the conversation, the
// contents, the size given to the dialog and the time on the file.
TEST_P(KeptTimeReceiveTest, AsksWhatTheServerOffersAndTheFileTakesItsTime) {
    const ReceiveCase& c = GetParam();
    fixtures::ScriptedFtpServer server(c.script);
    SizeWatchingSeam watch(session_);
    // The watching seam takes both roles, reports and questions, and must be in place before the
    // command opens a status dialog.
    InstallReports(&watch);
    InstallQuestions(&watch);
    Offer(c.offered);
    session_.profile.keep_time = c.keep_time;
    g_options.mode = c.mode;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with "type=". An empty listing gives false, and Listing then returns without
    // using the flag.
    Listing(c.listing, c.listing.rfind("type=", 0) == 0);
    Connect(server);
    FillList(kIdRemoteFiles, {"a"}, {0});
    // Taken before the command, so a file left with the time of its transfer cannot be older than
    // this.
    const int64_t before = std::time(nullptr);

    Command(kIdReceive);

    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(ReadFile(Path("a")), "alpha");
    // Exactly one dialog must have opened, with this size.
    EXPECT_EQ(watch.sizes, std::vector<int64_t>{c.progress_size});
    // Whole seconds are compared, so a transfer that ends in the second it began gives an equal
    // time; hence "at least" in the second branch.
    if (c.modified != 0)
        EXPECT_EQ(ModifiedAt("a"), c.modified);
    else
        EXPECT_GE(ModifiedAt("a"), before);
    // The count comes from the data received, so it is 5 even where the listing said 3 or no size
    // was known.
    EXPECT_EQ(HistoryLinesWith("Received 5 bytes"), 1);
}

// Five bytes are sent, which matches the "213 5" replies and the listings with size 5.
fixtures::Step Retrieve() { return Expect("RETR a", "150 here it comes").SendData("alpha"); }

// A listed modify time is used without MDTM when the listed size agrees with the file: 5 against 5
// gives kListedTime. With 3 listed and 5 received the entry is out of date, so MDTM is asked, and
// the ".250" of its answer is dropped to give kServerTime. The unreadable answer has 15 digits
// where a time has 14, and the file keeps the time of the transfer. Turning keep_time off stops
// MDTM and the listed time but not SIZE, which serves the dialog.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptTimeReceiveTest,
    testing::Values(
        ReceiveCase{"no_features_the_commands_of_old",
                    {},
                    true,
                    'I',
                    kMachineListing,
                    {Send("220 ready"), Expect("TYPE I", "200 ok"), Expect("PASV").Pasv(), Retrieve()},
                    5,
                    kListedTime},
        ReceiveCase{"size_asked_when_the_listing_has_none",
                    {.size = true},
                    true,
                    'I',
                    "",
                    {Send("220 ready"), Expect("TYPE I", "200 ok"), Expect("SIZE a", "213 5"),
                     Expect("PASV").Pasv(), Retrieve()},
                    5,
                    0},
        ReceiveCase{"size_not_asked_when_the_listing_has_it",
                    {.size = true},
                    true,
                    'I',
                    "-rw-r--r--   1 ftp      ftp             5 Mar  3 12:30 a\r\n",
                    {Send("220 ready"), Expect("TYPE I", "200 ok"), Expect("PASV").Pasv(), Retrieve()},
                    5,
                    0},
        ReceiveCase{"size_not_asked_in_ascii",
                    {.size = true},
                    true,
                    'A',
                    "",
                    {Send("220 ready"), Expect("PASV").Pasv(), Retrieve()},
                    0,
                    0},
        ReceiveCase{"size_refused_leaves_the_size_unknown",
                    {.size = true},
                    true,
                    'I',
                    "",
                    {Send("220 ready"), Expect("TYPE I", "200 ok"),
                     Expect("SIZE a", "550 Could not get file size."), Expect("PASV").Pasv(), Retrieve()},
                    0,
                    0},
        ReceiveCase{"mdtm_after_the_transfer",
                    {.mdtm = true},
                    true,
                    'I',
                    "",
                    {Send("220 ready"), Expect("TYPE I", "200 ok"), Expect("PASV").Pasv(), Retrieve(),
                     Expect("MDTM a", "213 20240102030405")},
                    0,
                    kServerTime},
        ReceiveCase{"mdtm_refused_leaves_the_time_of_the_transfer",
                    {.mdtm = true},
                    true,
                    'I',
                    "",
                    {Send("220 ready"), Expect("TYPE I", "200 ok"), Expect("PASV").Pasv(), Retrieve(),
                     Expect("MDTM a", "550 a: No such file or directory.")},
                    0,
                    0},
        ReceiveCase{"mdtm_answer_unreadable_leaves_the_time_of_the_transfer",
                    {.mdtm = true},
                    true,
                    'I',
                    "",
                    {Send("220 ready"), Expect("TYPE I", "200 ok"), Expect("PASV").Pasv(), Retrieve(),
                     Expect("MDTM a", "213 191240102030405")},
                    0,
                    0},
        ReceiveCase{"machine_listing_time_without_mdtm",
                    {.size = true, .mdtm = true},
                    true,
                    'I',
                    kMachineListing,
                    {Send("220 ready"), Expect("TYPE I", "200 ok"), Expect("PASV").Pasv(), Retrieve()},
                    5,
                    kListedTime},
        ReceiveCase{"machine_listing_older_than_the_file_asks_mdtm",
                    {.mdtm = true},
                    true,
                    'I',
                    "type=file;size=3;modify=20200304050607; a\r\n",
                    {Send("220 ready"), Expect("TYPE I", "200 ok"), Expect("PASV").Pasv(), Retrieve(),
                     Expect("MDTM a", "213 20240102030405.250")},
                    3,
                    kServerTime},
        ReceiveCase{"keeptime_off_neither_mdtm_nor_the_listing_time",
                    {.size = true, .mdtm = true, .mfmt = true},
                    false,
                    'I',
                    "type=file;modify=20200304050607; a\r\n",
                    {Send("220 ready"), Expect("TYPE I", "200 ok"), Expect("SIZE a", "213 5"),
                     Expect("PASV").Pasv(), Retrieve()},
                    5,
                    0}),
    [](const testing::TestParamInfo<ReceiveCase>& info) { return info.param.name; });

// A refused MDTM fails nothing: the next file follows.
TEST_F(KeptTimeTest, ARefusedMdtmLetsTheNextFileFollow) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("RETR a", "150 here it comes").SendData("alpha"),
        Expect("MDTM a", "500 Unknown command."),
        Expect("PASV").Pasv(),
        Expect("RETR b", "150 here it comes").SendData("beta"),
        Expect("MDTM b", "213 20240102030405"),
    });
    // Neither a size feature nor a listing is given, so no SIZE step stands in the script and MDTM
    // is the one source of a time.
    Offer({.mdtm = true});
    Connect(server);
    FillList(kIdRemoteFiles, {"a", "b"}, {0, 1});

    Command(kIdReceive);

    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(ReadFile(Path("a")), "alpha");
    EXPECT_EQ(ReadFile(Path("b")), "beta");
    // The second file still gets its time, so a refusal does not switch MDTM off for the rest of
    // the batch.
    EXPECT_EQ(ModifiedAt("b"), kServerTime);
}

// Unlike the receive cases there is no expected time here: the time is checked through the
// argument of MFMT in the script.
struct SendCase {
    const char* name;
    Offered offered;
    bool keep_time;
    // With STOU the server picks the name, so the local name cannot be used to address the stored
    // file in an MFMT.
    bool stou;
    fixtures::Script script;
};

class KeptTimeSendTest : public KeptTimeTest, public testing::WithParamInterface<SendCase> {};

// Two files, so that a refused MFMT shows it stops nothing.
TEST_P(KeptTimeSendTest, SetsTheLocalTimeOnTheServerWhereItOffersMfmt) {
    const SendCase& c = GetParam();
    fixtures::ScriptedFtpServer server(c.script);
    Offer(c.offered);
    session_.profile.keep_time = c.keep_time;
    g_options.stou = c.stou;
    WriteFile(Path("a.bin"), "one");
    WriteFile(Path("b.bin"), "two");
    // The files get different times, so an MFMT that paired a name with the other file's time
    // would not match the script.
    SetModified("a.bin", kServerTime);
    SetModified("b.bin", kListedTime);
    Connect(server);
    FillList(kIdLocalFiles, {"a.bin", "b.bin"}, {0, 1});

    Command(kIdSend);

    EXPECT_TRUE(server.Completed());
    // Both files must arrive, in the order of the list, whatever was answered to MFMT.
    EXPECT_EQ(server.data_received(), (std::vector<std::string>{"one", "two"}));
    // The remote list is refreshed once for the whole command, not once per file and not skipped
    // when MFMT is refused.
    EXPECT_EQ(seam_.remote_refreshes, 1);
}

// The verb is a parameter because the rows differ in it; the name follows STOU as it does STOR.
fixtures::Step Store(const std::string& verb, const std::string& name) {
    return Expect(verb + " " + name, "150 send it").ReceiveData();
}

// Each MFMT comes after its own file's data and before the next PASV, with the time in UTC:
// 1704164645 is written 20240102030405. A 550 and a 502 are both passed over, and the 502 does not
// undo the sending. Where the feature is missing, keep_time is off or STOU is used, the second
// PASV follows the first store directly.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptTimeSendTest,
    testing::Values(SendCase{"mfmt_after_each_store",
                             {.mfmt = true},
                             true,
                             false,
                             {Send("220 ready"), Expect("TYPE I", "200 ok"), Expect("PASV").Pasv(),
                              Store("STOR", "a.bin"),
                              Expect("MFMT 20240102030405 a.bin", "213 Modify=20240102030405; a.bin"),
                              Expect("PASV").Pasv(), Store("STOR", "b.bin"),
                              Expect("MFMT 20200304050607 b.bin", "213 Modify=20200304050607; b.bin")}},
                    SendCase{"mfmt_refused_the_next_file_follows",
                             {.mfmt = true},
                             true,
                             false,
                             {Send("220 ready"), Expect("TYPE I", "200 ok"), Expect("PASV").Pasv(),
                              Store("STOR", "a.bin"),
                              Expect("MFMT 20240102030405 a.bin", "550 Permission denied."),
                              Expect("PASV").Pasv(), Store("STOR", "b.bin"),
                              Expect("MFMT 20200304050607 b.bin", "502 Not implemented.")}},
                    SendCase{"no_features_the_commands_of_old",
                             {},
                             true,
                             false,
                             {Send("220 ready"), Expect("TYPE I", "200 ok"), Expect("PASV").Pasv(),
                              Store("STOR", "a.bin"), Expect("PASV").Pasv(), Store("STOR", "b.bin")}},
                    SendCase{"keeptime_off_no_mfmt",
                             {.size = true, .mdtm = true, .mfmt = true},
                             false,
                             false,
                             {Send("220 ready"), Expect("TYPE I", "200 ok"), Expect("PASV").Pasv(),
                              Store("STOR", "a.bin"), Expect("PASV").Pasv(), Store("STOR", "b.bin")}},
                    // The server chose the stored file's name.
                    SendCase{"stou_no_mfmt",
                             {.mfmt = true},
                             true,
                             true,
                             {Send("220 ready"), Expect("TYPE I", "200 ok"), Expect("PASV").Pasv(),
                              Store("STOU", "a.bin"), Expect("PASV").Pasv(), Store("STOU", "b.bin")}}),
    [](const testing::TestParamInfo<SendCase>& info) { return info.param.name; });

}  // namespace
