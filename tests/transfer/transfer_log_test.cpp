/*
 * Checks the log line written for each file transfer: which file it goes to, what it contains and
 * what permissions it gets. Table-driven cases run two menu downloads against a scripted FTP
 * server, then compare the log files in the scratch folder with the expected lines. Other tests
 * call LogTransfer directly to look at file modes, an unopenable log and control characters, and
 * the last one cancels an upload partway. Lines and Fields are shared by these tests to split a
 * log and strip the timestamp.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

#include "listing/remote_directory.h"
#include "main_window_transfer.h"
#include "platform/gui/memory/memory_dialog.h"
#include "transfer/transfer_log.h"
#include "transfer/transfer_driver.h"
#include "session/transfer_session_test.h"
#include "platform/net/blocking_wait.h"

namespace {

namespace fs = std::filesystem;
using fixtures::Expect;
using fixtures::Send;
using gui::memory::MemoryDialog;
using transfer_test::ReadFile;
using transfer_test::WriteFile;

constexpr int kAnswer = 3020;
constexpr int kMenuRetrieve = 1311;

// Returns only text that ends in a newline; an unterminated tail is dropped. A count of one
// therefore also shows that the entry was closed with its newline.
std::vector<std::string> Lines(const fs::path& path) {
    std::vector<std::string> lines;
    std::string text = ReadFile(path);
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The line without its date and time, which are checked for their form.
std::string Fields(const std::string& line) {
    // The stamp has a fixed width: nine characters of date, a space, five of time and a space make
    // the 16 that are cut off below.
    static const std::regex stamp(R"(\d{3}\.\d{2}\.\d{2} \d{2}:\d{2} .*)");
    EXPECT_TRUE(std::regex_match(line, stamp)) << line;
    // A failed EXPECT does not stop the function, so the length is tested before substr, which
    // throws when the start lies beyond the end of the string.
    return line.size() > 16 ? line.substr(16) : line;
}

// One row of the table: the settings to run under and the log contents they must lead to. An empty
// logs list means that no default log may appear.
struct LogCase {
    const char* name;
    const char* settings;      // lines of _config_, "@" for the scratch folder
    bool automatic;            // AMODE on; the files end in .txt
    const char* local_answer;  // PROMPT on with this answer; nullptr: off
    bool second_in_subfolder;  // the local directory changes between the two
    // Per log file (relative to the scratch folder) its lines, as the
    // fields after date and time with "@" for the scratch folder.
    std::vector<std::pair<std::string, std::vector<std::string>>> logs;
};

void PrintTo(const LogCase& c, std::ostream* os) { *os << c.name; }

class TransferLogTest : public transfer_test::MainWindowTransferTest,
                        public testing::WithParamInterface<LogCase> {
protected:
    // The menu's RETR of one file, as the user types its name.
    void Retrieve(const char* remote) {
        platform_.ScriptDialog("DLG_INPUT", [remote](MemoryDialog& d) {
            d.Type(kAnswer, remote);
            d.Click(gui::kIdOk);
        });
        // With PROMPT on, a second dialog of the same name asks for the local name. Both answers
        // are scripted before the command is issued, because the dialogs come up while it is being
        // handled.
        if (const char* answer = GetParam().local_answer)
            platform_.ScriptDialog("DLG_INPUT", [answer](MemoryDialog& d) {
                d.Type(kAnswer, answer);
                d.Click(gui::kIdOk);
            });
        Command(kMenuRetrieve);
    }
};

TEST_P(TransferLogTest, WritesOneLinePerTransferWhereAndAsTheSettingsSay) {
    const LogCase& c = GetParam();
    const char* first = c.automatic ? "one.txt" : "one.bin";
    const char* second = c.automatic ? "two.txt" : "two.bin";
    // The script holds a single TYPE for two downloads: the second has the same type as the first,
    // so it goes straight to PASV.
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect(c.automatic ? "TYPE A" : "TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect(std::string("RETR ") + first, "150 here").SendData("1"),
        Expect("PASV").Pasv(),
        Expect(std::string("RETR ") + second, "150 here").SendData("2"),
    });
    WriteFile(g_options.ini_path,
              std::regex_replace(std::string("[_config_]\n") + c.settings, std::regex("@"), dir_));
    g_options.amode = c.automatic;
    // Has to agree with the condition in Retrieve, which scripts the second dialog for the same
    // cases.
    g_options.prompt = c.local_answer != nullptr;
    // Starts from the opposite of the type the case needs, so the first download has to send TYPE.
    // With automatic set, 'I' is in use and the server expects "TYPE A".
    session_.state.type_in_use = c.automatic ? 'I' : 'A';
    SetRemoteDirectory(session_, "/pub");
    // Made for every case, even those that never enter it, because the folder scan at the end
    // iterates over it and would throw if it were missing.
    fs::create_directory(Path("sub"));
    Connect(server);

    Retrieve(first);
    if (c.second_in_subfolder) { ASSERT_EQ(chdir(Path("sub").c_str()), 0); }
    Retrieve(second);

    EXPECT_TRUE(server.Completed());
    // Whole vectors are compared, so a surplus line fails as well as a missing or altered one.
    // Putting "@" back in place of the scratch folder lets the table hold fixed text.
    for (const auto& [file, expected] : c.logs) {
        std::vector<std::string> got;
        for (const std::string& line : Lines(Path(file)))
            got.push_back(std::regex_replace(Fields(line), std::regex(dir_), "@"));
        EXPECT_EQ(got, expected) << file;
    }
    if (c.logs.empty()) {
        EXPECT_FALSE(fs::exists(ConfigDir() + "/TARNWICK.LOG"));
    }
    // The folders the files went to hold the files and no log but the one
    // named there, so a "select all" there sends no log.
    for (const char* folder : {"", "sub"})
        for (const auto& entry : fs::directory_iterator(Path(folder))) {
            const std::string ext = entry.path().extension().string();
            const bool named = std::any_of(c.logs.begin(), c.logs.end(),
                                           [&](const auto& log) { return Path(log.first) == entry.path(); });
            EXPECT_TRUE((ext != ".LOG" && ext != ".log") || named) << entry.path();
        }
}

// Where second_in_subfolder is true, the second local path gains "/sub" while both lines still
// land in one log, so the log's place does not follow the current directory. In the prompt case
// both lines name kept.bin locally but keep their own remote names.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransferLogTest,
    testing::Values(
        LogCase{"logged_by_default_in_the_configuration_folder",
                "",
                false,
                nullptr,
                true,
                {{"xdg/tarnwick/TARNWICK.LOG",
                  {"B @/one.bin <-- 127.0.0.1 /pub one.bin", "B @/sub/two.bin <-- 127.0.0.1 /pub two.bin"}}}},
        LogCase{"dolog_2_logs_nothing", "dolog=2\n", false, nullptr, false, {}},
        LogCase{"relative_logfile_stays_in_the_configuration_folder",
                "logfile=xfer.log\n",
                false,
                nullptr,
                true,
                {{"xdg/tarnwick/xfer.log",
                  {"B @/one.bin <-- 127.0.0.1 /pub one.bin", "B @/sub/two.bin <-- 127.0.0.1 /pub two.bin"}}}},
        LogCase{"absolute_logfile_as_it_stands",
                "logfile=@/sub/all.log\n",
                false,
                nullptr,
                false,
                {{"sub/all.log",
                  {"B @/one.bin <-- 127.0.0.1 /pub one.bin", "B @/two.bin <-- 127.0.0.1 /pub two.bin"}}}},
        LogCase{"automatic_ascii_is_type_a",
                "",
                true,
                nullptr,
                false,
                {{"xdg/tarnwick/TARNWICK.LOG",
                  {"A @/one.txt <-- 127.0.0.1 /pub one.txt", "A @/two.txt <-- 127.0.0.1 /pub two.txt"}}}},
        LogCase{"name_changed_at_the_prompt",
                "",
                false,
                "kept.bin",
                false,
                {{"xdg/tarnwick/TARNWICK.LOG",
                  {"B @/kept.bin <-- 127.0.0.1 /pub one.bin", "B @/kept.bin <-- 127.0.0.1 /pub two.bin"}}}}),
    [](const testing::TestParamInfo<LogCase>& info) { return info.param.name; });

// These tests call LogTransfer themselves and have no LogCase, so they need a fixture without a
// parameter.
class TransferLogFileTest : public transfer_test::MainWindowTransferTest {};

TEST_F(TransferLogFileTest, IsOwnerOnlyInAFolderMadeOwnerOnlyAndSilentWhenItCannotBeOpened) {
    // The folder must not exist yet; otherwise the mode checked below would not be the one
    // LogTransfer gives when it creates it.
    ASSERT_FALSE(fs::exists(ConfigDir()));
    LogTransfer(TransferDirection::Send, 'L', "/data/Report.TXT", "host.example", "undecipherable",
                "Report.TXT");
    struct stat st {};
    ASSERT_EQ(stat(ConfigDir().c_str(), &st), 0);
    // The mask leaves just the permission bits, since st_mode also carries the file type.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    const std::string log = ConfigDir() + "/TARNWICK.LOG";
    ASSERT_EQ(stat(log.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::vector<std::string> lines = Lines(log);
    ASSERT_EQ(lines.size(), 1u);
    // Type 'L' is logged as "B", the same letter that 'I' gets; ASCII transfers get "A".
    EXPECT_EQ(Fields(lines[0]), "B /data/Report.TXT --> host.example undecipherable Report.TXT");

    // Points the log into a folder that does not exist. The call must neither create that folder
    // nor show a message, hence the message count taken beforehand.
    WriteFile(g_options.ini_path, "[_config_]\nlogfile=no-such-folder/x.log\n");
    const int messages = MessageCount();
    LogTransfer(TransferDirection::Receive, 'L', "a", "h", "/", "a");
    EXPECT_FALSE(fs::exists(ConfigDir() + "/no-such-folder"));
    EXPECT_EQ(MessageCount(), messages);
}

TEST_F(TransferLogFileTest, ControlCharactersInTheFieldsAreWrittenOut) {
    // Escape sequences and a carriage return would act on a terminal showing the log. Each control
    // byte is expected as a backslash, "x" and two lowercase hex digits, so "\r" becomes \x0d and
    // "\a" becomes \x07, while the printable rest of the sequence stays.
    LogTransfer(TransferDirection::Receive, 'I', "/data/x\x1b[2J", "host\r", "/pub\x1b]0;t\a", "x\x1b[2J");
    const std::vector<std::string> lines = Lines(ConfigDir() + "/TARNWICK.LOG");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Fields(lines[0]), "B /data/x\\x1b[2J <-- host\\x0d /pub\\x1b]0;t\\x07 x\\x1b[2J");
}

// A Cancel between two pieces leaves the host with part of the file, which
// it confirms; the upload fails, and is logged as a cancelled download is.
class CancelledUploadLogTest : public transfer_test::TransferTest {
protected:
    // The upload names its file as plain "big", so the test must run inside the scratch folder.
    // Called with a null buffer, getcwd allocates the result, which is copied and then freed.
    void SetUp() override {
        TransferTest::SetUp();
        char* cwd = ::getcwd(nullptr, 0);
        old_cwd_ = cwd;
        std::free(cwd);
        ASSERT_EQ(::chdir(dir_.c_str()), 0);
    }
    // The working directory belongs to the whole process and would otherwise carry over into later
    // tests.
    void TearDown() override {
        ::chdir(old_cwd_.c_str());
        TransferTest::TearDown();
    }
    std::string old_cwd_;
};

TEST_F(CancelledUploadLogTest, TheHostsConfirmationStillGetsALine) {
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("STOR big", "150 send it").ReceiveData(),
    });
    session_.profile.passive = true;
    g_options.timeout_tick_ms = 1000;
    // 3 MiB, that is 3,145,728 bytes, so that the upload takes more than one piece and leaves room
    // for a cancel in between.
    WriteFile(dir_ / "big", std::string(std::size_t{3} << 20, 'x'));
    Connect(server.host(), server.port());
    bool cancelled = false;
    // Sends the cancel command once, at the first pump outside a blocking network wait. The flag
    // is set before the command goes out, so a pump nested inside it cannot send another.
    platform_.on_pump = [&] {
        if (!net::IsBlocking() && !cancelled) {
            cancelled = true;
            platform_.SendCommand(9033, 0);
        }
    };

    EXPECT_EQ(SendOneFile(session_, TransferOptionsNow(), "big", 1, 1), 0);
    // The hook refers to locals of this test by reference, so it is removed before they go out of
    // scope.
    platform_.on_pump = nullptr;

    // Shows that the zero result came with the cancel actually sent, and not from an upload that
    // failed before the hook fired.
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(server.Completed());
    const std::vector<std::string> lines = Lines(dir_ / "xdg/tarnwick/TARNWICK.LOG");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/big --> "), std::string::npos) << lines[0];
}

}  // namespace
