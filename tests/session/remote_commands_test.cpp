/*
 * Plays short command and reply scripts against a local FTP server and checks which commands the
 * session's remote operations send and what they return. Each test hands the script and an
 * operation to a helper that connects the shared session, runs the operation on its control socket
 * and then asks whether the whole script was played. The results compared are mostly the first
 * digit of the deciding reply, so 250 gives 2 and 550 gives 5. Password dialogs are answered by
 * handlers that must be queued before the operation runs.
 */
#include <cstring>

#include "fixtures/scripted_ftp_server.h"
#include "platform/gui/codes.h"
#include "session/remote_commands.h"
#include "session/session.h"
#include "transfer_session_test.h"
#include "ui/prompts.h"

namespace {

using fixtures::Expect;
using fixtures::ExpectPrefix;
using fixtures::Send;
using transfer_test::ReadText;
using transfer_test::WasLogged;

// Holds what the prompts showed, one entry per prompt in the order they opened, so a test can
// compare whole sequences. The session itself comes from the base fixture and is reused by every
// Run within one test.
class RemoteTest : public transfer_test::TransferTest {
protected:
    // Runs op against a server that plays the steps after its greeting.
    void Run(fixtures::Script steps, const std::function<void(int)>& op) {
        // The steps arrive by value, so putting the greeting in front leaves the caller's constant
        // case table as it was.
        steps.insert(steps.begin(), Send("220 ready"));
        fixtures::ScriptedFtpServer server(steps);
        Connect(server.host(), server.port());
        op(session_.state.ctrl_skt);
        EXPECT_TRUE(server.Completed());
        Disconnect();
    }
    // The user's answers to the next password prompts: text, or nullptr
    // for Cancel. Records what each prompt showed first.
    void AnswerPasswords(std::vector<const char*> answers) {
        for (const char* a : answers)
            platform_.ScriptDialog("DLG_INPUT_PASSWORD", [this, a](gui::memory::MemoryDialog& d) {
                // The text and the help topic are read before anything is typed or clicked, so
                // they are what the prompt opened with and not the answer.
                shown_.push_back(d.GetText(3020));
                topics_.push_back(g_prompt_help_topic);
                if (!a) {
                    d.Click(gui::kIdCancel);
                    return;
                }
                d.Type(3020, a);
                d.Click(gui::kIdOk);
            });
    }
    std::vector<std::string> shown_;
    std::vector<int> topics_;
};

TEST_F(RemoteTest, ChangeDirTriesEachFormInTurn) {
    struct Case {
        const char* name;
        bool cdup_ok;
        int host_type;
        const char* dir;
        fixtures::Script steps;
        int result;
    };
    // A 500 moves on to the next form: CDUP, then CWD, then XCWD. A 550 to a plain CWD ends the
    // attempt with 5. With host type 6012 a bare name goes out in brackets first, and there a 550
    // does lead to the plain name; a name already in brackets is sent as it is. An empty name
    // returns 2 with nothing sent.
    const Case cases[] = {
        {"CDUP refused, CWD .. refused",
         true,
         6000,
         "..",
         {Expect("CDUP", "500 no"), Expect("CWD ..", "500 no"), Expect("XCWD ..", "250 ok")},
         2},
        {"CDUP accepted", true, 6000, "..", {Expect("CDUP", "200 ok")}, 2},
        {"no CDUP on this host", false, 6000, "..", {Expect("CWD ..", "250 ok")}, 2},
        {"VMS relative name", true, 6012, "SUB", {Expect("CWD [.SUB]", "250 ok")}, 2},
        {"VMS relative name refused",
         true,
         6012,
         "SUB",
         {Expect("CWD [.SUB]", "550 no"), Expect("CWD SUB", "250 ok")},
         2},
        {"VMS full name", true, 6012, "[ROOT.SUB]", {Expect("CWD [ROOT.SUB]", "250 ok")}, 2},
        {"VMS wants more: no prompt", true, 6012, "SUB", {Expect("CWD [.SUB]", "331 more")}, 3},
        {"refused, not 500", true, 6000, "gone", {Expect("CWD gone", "550 no such")}, 5},
        {"empty name", true, 6000, "", {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one session, so both settings are written each time; otherwise a case
        // would inherit the host type of the one before.
        session_.state.cdup_ok = c.cdup_ok;
        session_.profile.host_type = c.host_type;
        Run(c.steps, [&](int ctrl) { EXPECT_EQ(ChangeDir(session_, ctrl, c.dir), c.result); });
    }
    // Covers the 331 case above: with that host type the 3 is returned without asking the user.
    EXPECT_TRUE(platform_.OpenedDialogs().empty());
}

TEST_F(RemoteTest, ChangeDirAsksForTheAccountWhenTheServerWantsOne) {
    std::strcpy(session_.profile.account, "stored");
    AnswerPasswords({"", "typed"});  // an empty answer asks again
    Run({Expect("CWD secret", "331 Password required"), Expect("ACCT typed", "250 ok")},
        [this](int ctrl) { EXPECT_EQ(ChangeDir(session_, ctrl, "secret"), 2); });
    // The first prompt offers the stored account. After the empty answer the second one starts out
    // empty instead of offering it again.
    EXPECT_EQ(shown_, (std::vector<std::string>{"stored", ""}));
    EXPECT_EQ(topics_, (std::vector<int>{80, 80}));
    EXPECT_STREQ(g_prompt_text, "Password required:");
    EXPECT_STREQ(session_.profile.account, "typed");
    // The typed answer is kept in the profile but wiped from the global prompt buffer.
    EXPECT_EQ(g_prompt_answer[0], '\0');
    // The server received the real text, as the script demands, while the log has only the masked
    // form.
    EXPECT_TRUE(WasLogged("ACCT xxxxxx"));
}

TEST_F(RemoteTest, CancelledAccountPromptSendsNothing) {
    std::strcpy(session_.profile.account, "stored");
    AnswerPasswords({nullptr});
    // The script ends at the 331, and the result stays 3, the class of that reply.
    Run({Expect("CWD secret", "331 Password required")},
        [this](int ctrl) { EXPECT_EQ(ChangeDir(session_, ctrl, "secret"), 3); });
    EXPECT_STREQ(session_.profile.account, "stored");
}

TEST_F(RemoteTest, OlderFormsFollowOnlyA500) {
    struct Case {
        const char* name;
        fixtures::Script steps;
        std::function<int(int)> op;
        int result;
    };
    // A 550 to MKD is final, while a 500 brings the X form, whose reply then decides: XMKD with
    // 257 gives 2, XRMD with 550 gives 5. DELE has no older form here, so its 500 is the result.
    const Case cases[] = {
        {"MKD 550", {Expect("MKD d", "550 exists")}, [this](int s) { return MakeDir(session_, s, "d"); }, 5},
        {"MKD 500",
         {Expect("MKD d", "500 what"), Expect("XMKD d", "257 made")},
         [this](int s) { return MakeDir(session_, s, "d"); },
         2},
        {"RMD 500",
         {Expect("RMD d", "500 what"), Expect("XRMD d", "550 not empty")},
         [this](int s) { return RemoveDir(session_, s, "d"); },
         5},
        {"PWD 500",
         {Expect("PWD", "500 what"), Expect("XPWD", "257 \"/\"")},
         [this](int s) { return PrintDir(session_, s); },
         2},
        {"DELE 500",
         {Expect("DELE f", "500 what")},
         [this](int s) { return DeleteFile(session_, s, "f"); },
         5},
        {"DELE ok",
         {Expect("DELE f", "250 deleted")},
         [this](int s) { return DeleteFile(session_, s, "f"); },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(c.steps, [&](int ctrl) { EXPECT_EQ(c.op(ctrl), c.result); });
    }
}

TEST_F(RemoteTest, TypedCommandsGoOutUnchangedListingsIntoTheListingFile) {
    // Only the upper case LIST is treated as a listing and preceded by PORT. The lower case one
    // goes out on the control connection alone, and the percent sign must reach the server without
    // being taken for a format.
    Run({ExpectPrefix("PORT ", "200 ok"),
         Expect("LIST -l", "150 listing").SendData("-rw-r--r-- 1 u g 5 Jan 1 2024 f\r\n"),
         Expect("list", "500 what"), Expect("SITE 100% done", "200 ok")},
        [&](int ctrl) {
            EXPECT_EQ(RemoteCommand(session_, ctrl, "LIST -l"), 2);
            // The listing is stored with its CRLF turned into a single newline, and its text stays
            // out of the log.
            EXPECT_EQ(ReadText(session_.listing_file), "-rw-r--r-- 1 u g 5 Jan 1 2024 f\n");
            EXPECT_FALSE(WasLogged("-rw-r--r-- 1 u g 5 Jan 1 2024 f"));
            EXPECT_EQ(RemoteCommand(session_, ctrl, "list"), 5);
            EXPECT_TRUE(WasLogged("500 what"));
            EXPECT_EQ(RemoteCommand(session_, ctrl, "SITE 100% done"), 2);
        });
}

TEST_F(RemoteTest, NothingIsSentWithoutAConnection) {
    // A control socket of -1 means no connection; the result is then 0, which no reply class uses.
    EXPECT_EQ(MakeDir(session_, -1, "d"), 0);
    EXPECT_TRUE(WasLogged("Not connected"));
    EXPECT_EQ(RemoteCommand(session_, -1, "LIST"), 0);
    EXPECT_TRUE(WasLogged("no ctrl_skt, ignored"));
}

}  // namespace
