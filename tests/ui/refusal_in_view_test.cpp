/*
 * Checks that a host's refusal stays in the two-line message area while the refresh after it adds
 * newer lines to the history, and gives way once the user does something else. A scripted server
 * refuses a delete or an upload and then serves the refresh; the tests compare Area(), what the
 * window shows, with Newest(), the end of the history. A table of next acts tells those that keep
 * the refusal from those that release it. The last test covers scrolling and a refusal whose lines
 * have left the history.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/message_log.h"
#include "listing/listing_cache.h"
#include "session/session.h"
#include "transfer/main_window_transfer.h"
#include "ui/command_ids.h"

namespace {

using fixtures::Expect;
using fixtures::Script;
using fixtures::Send;

constexpr const char* kRefusal = "550 Not enough privileges.";

std::string FileLine(const std::string& name) { return "-rw-r--r-- 1 u g 5 Jan  1  2024 " + name + "\r\n"; }

// The refresh a remote command is followed by, as the session sends it.
Script Relist(const std::string& lines) {
    // The 226 text is given in full because the tests count it in the history to prove that the
    // refresh ran.
    return {Expect("PWD", "257 \"/\""), Expect("PASV").Pasv(),
            Expect("LIST -rtaFl", "150 here").SendData(lines).Complete("226 Transfer complete.")};
}

// Keeps the order of the parts, which is the order in which the server expects the commands.
Script Join(std::initializer_list<Script> parts) {
    Script all;
    for (const Script& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The public part is for the lambdas in the table of acts, which are not members and reach the
// fixture only through a reference.
class RefusalInViewTest : public transfer_test::MainWindowTransferTest {
public:
    // What the user does, for the table below.
    using MainWindowTransferTest::FillList;
    void SendCommand(int id, int code) { platform_.SendCommand(id, code); }
    void SendEvent(const gui::WindowEvent& e) { win().Send(e); }
    std::string Scratch(const std::string& name) const { return Path(name).string(); }

protected:
    void SetUp() override {
        MainWindowTransferTest::SetUp();
        // With the host already marked as detected, the scripts hold no SYST or HELP step.
        session_.state.host_detected = true;
        session_.profile.host_type = 6010;
        // These two settle what follows a delete: no confirmation to answer, and a refresh of the
        // list, which Relist scripts.
        g_options.vrfydel = false;
        g_options.doupdate = true;
    }
    void TearDown() override {
        // The listing cache outlives the window; its files went with the
        // window's temporary folder.
        FreeListingCache(session_);
        MainWindowTransferTest::TearDown();
    }

    // The two lines of the message area, upper first.
    std::vector<std::string> Area() {
        return {win().GetText(kKeyMessageLine1), win().GetText(kKeyMessageLine2)};
    }
    std::vector<std::string> Newest() {
        // Needs at least two lines in the history; a connected session has logged more than that.
        const int n = MessageCount();
        return {MessageLine(n - 2), MessageLine(n - 1)};
    }

    // Deletes the selected remote file, which the host refuses; the refresh
    // follows.
    void RefusedDelete() {
        // The list is filled by hand with its row 0 selected, so no listing has to be fetched
        // before the delete.
        FillList(kIdRemoteFiles, {"alpha.txt"}, {0});
        Command(kIdRemoteDelete);
    }
};

// What the user (or the program) does after the refusal, and whether the
// refusal is still in view afterwards.
struct NextAct {
    const char* name;
    Script script;  // what it sends to the host
    // The table is built before any fixture exists, so each act is handed the running one as an
    // argument.
    std::function<void(RefusalInViewTest&)> act;
    // True if the refusal must still be shown after the act, false if the area must have moved on
    // to the newest lines.
    bool held;
};

// GoogleTest finds this by its name and signature; without it a failing case would be printed as
// raw bytes.
void PrintTo(const NextAct& c, std::ostream* os) { *os << c.name; }

class RefusalNextActTest : public RefusalInViewTest, public testing::WithParamInterface<NextAct> {};

TEST_P(RefusalNextActTest, TheRefusalStaysOverTheRefreshUntilTheUsersNextCommand) {
    const NextAct& c = GetParam();
    // The file is listed again because its delete was refused. The act's own steps come last; an
    // empty script means it sends nothing.
    fixtures::ScriptedFtpServer server(Join({{Send("220 ready"), Expect("DELE alpha.txt", kRefusal)},
                                             Relist(FileLine("alpha.txt")), c.script}));
    Connect(server);

    RefusedDelete();

    // Without a refresh behind it, the refusal would be in view simply as the newest line, and the
    // test would prove nothing.
    ASSERT_EQ(HistoryLinesWith("226 Transfer complete."), 1) << "the refresh ran";
    EXPECT_NE(Newest()[1], kRefusal);
    EXPECT_EQ(Area(), (std::vector<std::string>{"DELE alpha.txt", kRefusal}));

    c.act(*this);

    // Also shows that the act sent its scripted commands, not just that the area looks right.
    EXPECT_TRUE(server.Completed());
    if (c.held)
        EXPECT_EQ(Area(), (std::vector<std::string>{"DELE alpha.txt", kRefusal}));
    else
        EXPECT_EQ(Area(), Newest());
}

// Who starts an act decides, not what it sends: the program's relist and the ReList button have
// the same script, yet only the button releases the refusal. A selection change and the refresh of
// the modes arrive as commands too, but keep it. The last lambda makes the names part of the test
// names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Acts, RefusalNextActTest,
    testing::Values(
        NextAct{"a_selection_in_a_list",
                {},
                [](RefusalInViewTest& t) { t.SendCommand(kIdRemoteFiles, gui::kSelChange); },
                true},
        NextAct{"the_programs_own_relist_after_a_send",
                Relist(FileLine("alpha.txt")),
                [](RefusalInViewTest&) { MainWindowSeam{}.RefreshRemoteList(); },
                true},
        NextAct{"the_transfer_modes_refreshed",
                {},
                [](RefusalInViewTest& t) { t.SendCommand(kCmdRefreshModes, 0); },
                true},
        NextAct{"a_button",
                Relist(FileLine("alpha.txt")),
                [](RefusalInViewTest& t) { t.SendCommand(kIdRemoteReList, gui::kClicked); },
                false},
        NextAct{"a_menu_item",
                {Expect("PWD", "257 \"/\"")},
                [](RefusalInViewTest& t) { t.SendCommand(kCmdMenuPwd, gui::kClicked); },
                false},
        NextAct{"a_double_click_on_a_folder",
                {},
                [](RefusalInViewTest& t) {
                    // The folder must really exist, since the double click changes into it. That
                    // is a local matter, so the script is empty.
                    std::filesystem::create_directory(t.Scratch("sub"));
                    t.FillList(kIdLocalDirs, {"sub"}, {0});
                    t.SendCommand(kIdLocalDirs, gui::kDoubleClick);
                },
                false},
        NextAct{"the_help_key",
                {},
                [](RefusalInViewTest& t) {
                    // A key reaches the window as an event of its own, not as a command, so the
                    // release has to work on this path too.
                    gui::WindowEvent key{gui::EventKind::KeyDown};
                    key.key = gui::kKeyF1;
                    t.SendEvent(key);
                },
                false},
        NextAct{"a_drop",
                {},
                [](RefusalInViewTest& t) {
                    // With updates off no refresh follows the drop, which the empty script would
                    // have no steps for.
                    g_options.doupdate = false;
                    gui::WindowEvent drop{gui::EventKind::FilesDropped};
                    // Nothing can be sent from a missing file: the drop itself is enough to
                    // release the refusal.
                    drop.files = {t.Scratch("no-such-file")};
                    t.SendEvent(drop);
                },
                false}),
    [](const testing::TestParamInfo<NextAct>& info) { return info.param.name; });

TEST_F(RefusalInViewTest, AFilesRefusalInASendStaysOverTheRefreshThatFollows) {
    // The second STOR is refused after the first went through. The refresh then switches to TYPE A
    // for its listing, so several lines are logged after the 553.
    fixtures::ScriptedFtpServer server({
        Send("220 ready"),
        Expect("TYPE I", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("STOR a.bin", "150 send it").ReceiveData(),
        Expect("PASV").Pasv(),
        Expect("STOR b.bin", "553 Could not create file."),
        Expect("PWD", "257 \"/\""),
        Expect("TYPE A", "200 ok"),
        Expect("PASV").Pasv(),
        Expect("LIST -rtaFl", "150 here").SendData(FileLine("a.bin")).Complete("226 Transfer complete."),
    });
    for (const char* name : {"a.bin", "b.bin"}) transfer_test::WriteFile(Path(name), name);
    Connect(server);
    FillList(kIdLocalFiles, {"a.bin", "b.bin"}, {0, 1});
    // The refresh after the send as the program makes it.
    MainWindowSeam seam;
    // Replaces the fixture's own seam, so that the refresh really goes to the host.
    InstallReports(&seam);
    InstallQuestions(&seam);

    Command(kIdSend);

    // The fixture's seam goes back in before the local one is destroyed.
    InstallReports(&seam_);
    InstallQuestions(&seam_);
    EXPECT_TRUE(server.Completed());
    ASSERT_EQ(HistoryLinesWith("226 Transfer complete."), 1) << "the refresh ran";
    EXPECT_EQ(Area(), (std::vector<std::string>{"STOR b.bin", "553 Could not create file."}));
}

TEST_F(RefusalInViewTest, ScrollingMovesOnFromTheRefusalAndTheHeldLinesOutliveTheHistory) {
    fixtures::ScriptedFtpServer server(
        Join({{Send("220 ready"), Expect("DELE alpha.txt", kRefusal)}, Relist(FileLine("alpha.txt"))}));
    Connect(server);
    LogMessage("before the delete");
    RefusedDelete();
    EXPECT_TRUE(server.Completed());

    // Scrolling starts from the held lines, not from the end of the history: one up shows the line
    // before the DELE, one down returns to the held pair, and one more reaches the refresh's PWD.
    ScrollMessageArea(-1);
    EXPECT_EQ(Area(), (std::vector<std::string>{"before the delete", "DELE alpha.txt"}));
    ScrollMessageArea(+1);
    ScrollMessageArea(+1);
    EXPECT_EQ(Area(), (std::vector<std::string>{kRefusal, "PWD"}));

    // Held again, then pushed out of the history by a long run of lines:
    // the area still shows what the host refused.
    LogMessage("DELE beta.txt");
    LogMessage(kRefusal);
    // The area takes the refusal together with the line logged just before it, here the DELE.
    HoldRefusalInView(kRefusal);
    for (int i = 0; i < 70; ++i) LogMessage(("line " + std::to_string(i)).c_str());
    // The 70 lines have pushed the pair out of the history, so the held text must be kept apart
    // from it.
    EXPECT_EQ(HistoryLinesWith("DELE beta.txt"), 0);
    EXPECT_EQ(Area(), (std::vector<std::string>{"DELE beta.txt", kRefusal}));
    ReleaseRefusal();
    // The loop counts from 0 to 69, so these are the two newest lines.
    EXPECT_EQ(Area(), (std::vector<std::string>{"line 68", "line 69"}));
}

}  // namespace
