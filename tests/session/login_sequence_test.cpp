/*
 * Tests Login and LoginWithRetries command by command against a scripted server. They cover the
 * direct login and the four firewall types, prompts for missing passwords and accounts, replies
 * that end a login early, and the retry after a failed attempt. Each test aims the profile,
 * optionally writes the firewall section, scripts the dialog answers in the order they will be
 * asked and then runs the login. Results are read from the commands the server received, the
 * session state and the log. Table tests call Reset before each row, so no row sees the session or
 * settings of the one before.
 */
#include "fixtures/scripted_ftp_server.h"
#include "session/login_fixture.h"
#include "session/secure_connection.h"

#include <cstring>

namespace {

using fixtures::Expect;
using fixtures::Script;
using fixtures::ScriptedFtpServer;
using fixtures::Send;
using Lines = std::vector<std::string>;

// The five logons with every reply positive, ACCT where the server asks.
TEST_F(LoginTest, EachFirewallTypePutsItsSequenceOnTheWire) {
    // The wire list is longer than the script by one command: FEAT follows each successful login,
    // although no script step names it.
    struct Case {
        const char* name;
        int firewall_type;  // -1: no firewall
        Script script;
        Lines wire;
    };
    const Case cases[] = {
        {"direct",
         -1,
         {Send("220 ready"), Expect("USER joe", "331 Password"), Expect("PASS pw", "332 Account"),
          Expect("ACCT acct", "230 In")},
         {"USER joe", "PASS pw", "ACCT acct", "FEAT"}},
        {"SITE hostname",
         0,
         {Send("220 proxy"), Expect("USER fwuser", "331 Password"), Expect("PASS fwpw", "230 Proxy ok"),
          Expect("SITE ftp.example", "220 Connected"), Expect("USER joe", "331 Password"),
          Expect("PASS pw", "230 In")},
         {"USER fwuser", "PASS fwpw", "SITE ftp.example", "USER joe", "PASS pw", "FEAT"}},
        {"USER after logon",
         1,
         {Send("220 proxy"), Expect("USER fwuser", "331 Password"), Expect("PASS fwpw", "230 Proxy ok"),
          Expect("USER joe@ftp.example", "331 Password"), Expect("PASS pw", "230 In")},
         {"USER fwuser", "PASS fwpw", "USER joe@ftp.example", "PASS pw", "FEAT"}},
        {"USER with no logon",
         2,
         {Send("220 proxy"), Expect("USER joe@ftp.example", "331 Password"), Expect("PASS pw", "230 In")},
         {"USER joe@ftp.example", "PASS pw", "FEAT"}},
        {"Proxy OPEN",
         3,
         {Send("220 proxy"), Expect("OPEN ftp.example", "220 Connected"), Expect("USER joe", "331 Password"),
          Expect("PASS pw", "230 In")},
         {"OPEN ftp.example", "USER joe", "PASS pw", "FEAT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ScriptedFtpServer server(c.script);
        if (c.firewall_type < 0) {
            Aim(server.host(), server.port(), "joe", "pw");
        } else {
            // Port 2121 differs from the firewall's port on purpose, so the port check after the
            // login shows that the session took over the firewall's.
            Aim("ftp.example", 2121, "joe", "pw");
            WriteFirewall(c.firewall_type, server.port(), "fwuser", "fwpw");
        }
        // The account is set for every row, but ACCT goes out only in the direct one, where PASS
        // is answered with 332. A 230 ends the login without it.
        std::strcpy(session_->profile.account, "acct");

        ASSERT_GE(Run(), 0);
        EXPECT_TRUE(session_->state.connected);
        // Reset put 'I' here, so 'A' shows that the login sets the transfer type back for the new
        // connection.
        EXPECT_EQ(session_->state.type_in_use, 'A');
        EXPECT_TRUE(server.Completed());
        EXPECT_EQ(server.commands(), c.wire);
        // The firewall's port is the one the session now runs on.
        EXPECT_EQ(session_->profile.port, server.port());
        EXPECT_TRUE(platform_->OpenedDialogs().empty());
    }
}

// The three answers are taken in the order of the logon: firewall password, user password,
// account. Each prompt has its own text and help topic. All three answers contain the word
// "secret", so a single search of the log covers them, and the PASS command appears there only in
// masked form.
TEST_F(LoginTest, MissingSecretsArePromptedForAndLeaveNoTrace) {
    ScriptedFtpServer server(
        {Send("220 proxy"), Expect("USER fwuser", "331 Password"), Expect("PASS fw secret", "230 Proxy ok"),
         Expect("SITE ftp.example", "220 Connected"), Expect("USER joe", "331 Password"),
         Expect("PASS user secret", "332 Account"), Expect("ACCT acct secret", "230 In")});
    Aim("ftp.example", 21, "joe", "");
    WriteFirewall(0, server.port(), "fwuser", "");
    Answer("DLG_INPUT_PASSWORD", "fw secret");
    Answer("DLG_INPUT_PASSWORD", "user secret");
    Answer("DLG_INPUT", "acct secret");

    ASSERT_GE(Run(), 0);
    EXPECT_TRUE(server.Completed());
    ASSERT_EQ(prompts_.size(), 3u);
    EXPECT_EQ(prompts_[0].text, "Need a password for the firewall:");
    EXPECT_EQ(prompts_[0].help_topic, 82);
    EXPECT_EQ(prompts_[1].text, "Need a password:");
    EXPECT_EQ(prompts_[1].help_topic, 80);
    EXPECT_EQ(prompts_[2].text, "Need an account:");
    EXPECT_EQ(prompts_[2].help_topic, 85);
    // Kept for a retry in the same run.
    EXPECT_STREQ(session_->profile.password, "user secret");
    EXPECT_STREQ(session_->profile.account, "acct secret");
    EXPECT_STREQ(g_firewall.password, "fw secret");
    // The shared answer buffer must be empty after the login, while the copies in the profile and
    // in g_firewall stay.
    EXPECT_STREQ(g_prompt_answer, "");
    EXPECT_FALSE(AnyLogLineContains("secret"));
    EXPECT_TRUE(Logged("PASS xxxxxx"));
}

// An empty answer confirmed with Ok does not count as a password, so the dialog opens again. The
// server sees only one PASS, with the second answer.
TEST_F(LoginTest, PromptRepeatsOnAnEmptyAnswer) {
    ScriptedFtpServer server(
        {Send("220 ready"), Expect("USER joe", "331 Password"), Expect("PASS pw", "230 In")});
    Aim(server.host(), server.port(), "joe", "");
    Answer("DLG_INPUT_PASSWORD", "");
    Answer("DLG_INPUT_PASSWORD", "pw");
    ASSERT_GE(Run(), 0);
    EXPECT_EQ(prompts_.size(), 2u);
    EXPECT_TRUE(server.Completed());
}

// A code starting with 1 says that another reply will follow, so the login must keep reading until
// the 220 before it sends USER. The delay makes the second reply arrive separately, so it cannot
// just be picked up along with the first.
TEST_F(LoginTest, PreliminaryGreetingIsWaitedThrough) {
    ScriptedFtpServer server({Send("120 Service ready in a moment"),
                              Send("220 ready").Stall(fixtures::milliseconds{50}),
                              Expect("USER joe", "331 Password"), Expect("PASS pw", "230 In")});
    Aim(server.host(), server.port(), "joe", "pw");
    ASSERT_GE(Run(), 0);
    EXPECT_TRUE(server.Completed());
}

// The code of the last session's QUIT must not decide where a greeting
// whose first line carries no code ends.
TEST_F(LoginTest, AGreetingWithoutCodeEndsAtItsOwnCode) {
    ScriptedFtpServer server({Send("Welcome, stranger\n220 ready"), Expect("USER joe", "230 Welcome")});
    Aim(server.host(), server.port(), "joe", "");
    session_->state.last_code = 221;
    ASSERT_GE(Run(), 0);
    EXPECT_TRUE(server.Completed());
}

// A 230 to USER ends the login at once. The password is empty here, and no dialog may open, so the
// prompt has to wait until the server really asks with a 331.
TEST_F(LoginTest, UserAcceptedWithoutPasswordSendsNoPass) {
    ScriptedFtpServer server({Send("220 ready"), Expect("USER joe", "230 Welcome")});
    Aim(server.host(), server.port(), "joe", "");
    ASSERT_GE(Run(), 0);
    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(server.commands(), (Lines{"USER joe", "FEAT"}));
    EXPECT_TRUE(platform_->OpenedDialogs().empty());
}

// No answer is scripted, so the dialog ends without a password. The login then gives up with -1
// and must not send an empty PASS: USER is the last command the server receives.
TEST_F(LoginTest, CancelledPasswordPromptQuitsWithoutPass) {
    ScriptedFtpServer server({Send("220 ready"), Expect("USER joe", "331 Password")});
    Aim(server.host(), server.port(), "joe", "");
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(platform_->OpenedDialogs(), Lines{"DLG_INPUT_PASSWORD"});
    EXPECT_TRUE(Logged("logon failure, so quitting"));
    EXPECT_FALSE(session_->state.connected);
    // The server works on its own side of the connection, so wait for it to finish before reading
    // its list of commands.
    EXPECT_TRUE(server.WaitUntilDone());
    EXPECT_EQ(server.commands(), Lines{"USER joe"});
}

// The code 230 alone would end the login, but the text of this reply mentions an account, so the
// user is asked for one and ACCT is sent. The 530 to it does not undo the login, which had already
// succeeded with PASS. Compare a 332, where the account is required and a login without it fails.
TEST_F(LoginTest, AccountAskedAfterPassIsSentEvenIfRefused) {
    ScriptedFtpServer server({Send("220 ready"), Expect("USER joe", "331 Password"),
                              Expect("PASS pw", "230 Logged in, ACCOUNT required for writes"),
                              Expect("ACCT money", "530 No such account")});
    Aim(server.host(), server.port(), "joe", "pw");
    Answer("DLG_INPUT", "money");
    ASSERT_GE(Run(), 0);
    EXPECT_TRUE(session_->state.connected);
    EXPECT_TRUE(server.Completed());
    ASSERT_EQ(prompts_.size(), 1u);
    EXPECT_EQ(prompts_[0].text, "Need an account:");
}

// With firewall type 2 the destination host answers the USER command itself. A 230 there means
// logged in, so no PASS follows, and the text of that reply is examined as a banner: "MultiNet"
// sets type 6011.
TEST_F(LoginTest, UserAtHostAnsweredByLoginDetectsTheBanner) {
    ScriptedFtpServer server(
        {Send("220 proxy"), Expect("USER joe@ftp.example", "230 MultiNet FTP Server ready")});
    Aim("ftp.example", 21, "joe", "");
    WriteFirewall(2, server.port(), "", "");
    ASSERT_GE(Run(), 0);
    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(server.commands(), (Lines{"USER joe@ftp.example", "FEAT"}));
    EXPECT_EQ(session_->profile.host_type, 6011);
}

// The reply to OPEN carries the greeting of the final host, so it is examined as a banner. RSX
// gives type 6019, and for that type the login itself marks detection as done and sets the
// capabilities, so nothing is left for a later DetectHostType.
TEST_F(LoginTest, ProxyOpenToAnRsxHostSkipsLaterDetection) {
    ScriptedFtpServer server({Send("220 proxy"), Expect("OPEN ftp.example", "220 RSX-11M FTP server"),
                              Expect("USER joe", "331 Password"), Expect("PASS pw", "230 In")});
    Aim("ftp.example", 21, "joe", "pw");
    WriteFirewall(3, server.port(), "", "");
    ASSERT_GE(Run(), 0);
    EXPECT_TRUE(server.Completed());
    EXPECT_EQ(session_->profile.host_type, 6019);
    EXPECT_TRUE(session_->state.host_detected);
    EXPECT_TRUE(session_->state.can_dele);
}

// The percent signs in the command must reach the server unchanged, so the text may only be passed
// as an argument and never as a format. The 500 reply to it does not fail the login.
TEST_F(LoginTest, InitialCommandIsSentAsTypedThenCaptionAndBell) {
    ScriptedFtpServer server(
        {Send("220 ready"), Expect("USER joe", "230 In"), Expect("SITE UMASK %s%d 100%", "500 What?")});
    // The caption can only be checked if a main window exists, and most other login tests do
    // without one.
    platform_->CreateMainWindow([](gui::Window&, const gui::WindowEvent&) { return false; }, "Tarnwick",
                                {0, 0, 500, 440});
    Aim(server.host(), server.port(), "joe", "");
    std::strcpy(session_->profile.init_cmd, "SITE UMASK %s%d 100%");
    // This stands for a result from an earlier connection. The login has to clear it, or detection
    // would be skipped for the new host.
    session_->state.host_detected = true;
    ASSERT_GE(Run(), 0);
    EXPECT_TRUE(server.Completed());
    EXPECT_FALSE(session_->state.host_detected);
    EXPECT_EQ(platform_->Main()->Caption(), "Tarnwick 127.0.0.1");
    EXPECT_EQ(platform_->Beeps(), 1);
}

// Each row stops the login at a different step, and the message tells which part failed: the
// connection, the firewall logon, the link to the final host or the user's own logon. Whatever the
// step, the result is -1, busy is back to 0, connected is false and the bell stays silent.
TEST_F(LoginTest, FailuresCloseTheSocketAndSayWhy) {
    struct Case {
        const char* name;
        int firewall_type;
        Script script;
        const char* message;
    };
    const Case cases[] = {
        {"greeting 421", -1, {Send("421 Too many users")}, "connection failed"},
        {"lost before greeting", -1, {Send("").Drop()}, "connection failed"},
        {"greeting of another class", -1, {Send("530 Go away")}, "unk open msg \"530 Go away\" 530"},
        {"user refused", -1, {Send("220 ready"), Expect("USER joe", "530 No")}, "logon failure, so quitting"},
        {"password refused",
         -1,
         {Send("220 ready"), Expect("USER joe", "331 Password"), Expect("PASS pw", "530 Wrong")},
         "logon failure, so quitting"},
        {"account missing",
         -1,
         {Send("220 ready"), Expect("USER joe", "331 Password"), Expect("PASS pw", "332 Account")},
         "logon failure, so quitting"},
        {"firewall refuses its user",
         1,
         {Send("220 proxy"), Expect("USER fwuser", "530 No")},
         "Firewall logon failure, so quitting"},
        {"firewall refuses its password",
         0,
         {Send("220 proxy"), Expect("USER fwuser", "331 Password"), Expect("PASS fwpw", "530 No")},
         "Firewall logon failure, so quitting"},
        {"SITE refused",
         0,
         {Send("220 proxy"), Expect("USER fwuser", "230 Ok"), Expect("SITE ftp.example", "550 Unknown host")},
         "Link-UP to final destination failed, so quitting"},
        {"USER after logon answered 230",
         1,
         {Send("220 proxy"), Expect("USER fwuser", "230 Ok"), Expect("USER joe@ftp.example", "230 Ok")},
         "Link-UP to final destination failed, so quitting"},
        {"USER with no logon refused",
         2,
         {Send("220 proxy"), Expect("USER joe@ftp.example", "530 No")},
         "Link-UP to final destination failed, so quitting"},
        {"OPEN refused",
         3,
         {Send("220 proxy"), Expect("OPEN ftp.example", "421 Unreachable")},
         "Link-UP to final destination failed, so quitting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        {
            // The inner block ends the server before the next row resets the session and starts
            // another one.
            ScriptedFtpServer server(c.script);
            if (c.firewall_type < 0) {
                Aim(server.host(), server.port(), "joe", "pw");
            } else {
                Aim("ftp.example", 21, "joe", "pw");
                WriteFirewall(c.firewall_type, server.port(), "fwuser", "fwpw");
            }
            EXPECT_EQ(Run(), -1);
            EXPECT_TRUE(Logged(c.message));
            EXPECT_FALSE(session_->state.connected);
            EXPECT_EQ(session_->state.busy, 0);
            EXPECT_TRUE(server.Completed());
            EXPECT_EQ(platform_->Beeps(), 0);
        }
    }
}

TEST_F(LoginTest, RefusedConnectionNamesTheHostUsed) {
    int port;
    {
        ScriptedFtpServer gone(Script{});
        port = gone.port();
    }
    Aim("ftp.example", 21, "joe", "pw");
    WriteFirewall(1, port, "fwuser", "fwpw");
    EXPECT_EQ(Run(), -1);
    EXPECT_TRUE(Logged("Connection to 127.0.0.1 failed"));
    EXPECT_EQ(session_->state.busy, 0);
}

// The check for an existing connection comes before anything else is touched: the call returns -1,
// but connected stays true and busy stays 0, so the running session is not disturbed.
TEST_F(LoginTest, AlreadyConnectedChangesNothing) {
    session_->state.connected = true;
    Aim("127.0.0.1", 1, "joe", "pw");
    EXPECT_EQ(Run(), -1);
    EXPECT_TRUE(Logged("Already connected!"));
    EXPECT_TRUE(session_->state.connected);
    EXPECT_EQ(session_->state.busy, 0);
}

// What one connection left unread is no reply on the next: a retry, or a
// new session after one that ended, reads its own greeting first.
TEST_F(LoginTest, ANewConnectionStartsWithNothingPending) {
    struct Case {
        const char* name;
        int tls;
        Script first;
        bool first_logs_in;  // a whole session, closed before the next login
        Script second;
        Lines wire;  // on the second connection
    };
    const Script plain_logon = {Send("220 second"), Expect("USER joe", "331 Password"),
                                Expect("PASS pw", "230 In")};
    // In the first row "421 busy" and "220 stale" with their line ends are 10 and 11 bytes, so
    // closing after 21 sends both lines in full. In the second row the 200 arrives in clear text
    // right behind the 234, and that attempt has to fail. In the third the 226 is left over from a
    // session that logged in normally. None of these leftovers may be taken for the second
    // connection's greeting.
    const Case cases[] = {
        {"a 421 and a greeting in one piece, then the close",
         kTlsNone,
         {Send("421 busy").Raw("220 stale\r\n").CloseAfter(21)},
         false,
         plain_logon,
         {"USER joe", "PASS pw"}},
        {"a clear reply behind the 234",
         kTlsIfOffered,
         {Send("220 first"), Expect("AUTH TLS", "234 Go ahead\r\n200 stale")},
         false,
         {Send("220 second"), Expect("AUTH TLS", "502 Not implemented"), Expect("USER joe", "331 Password"),
          Expect("PASS pw", "230 In")},
         {"AUTH TLS", "USER joe", "PASS pw"}},
        {"a session that ended with a reply unread",
         kTlsNone,
         {Send("220 first"), Expect("USER joe", "331 Password"),
          Expect("PASS pw", "230 In\r\n226 Transfer complete.")},
         true,
         plain_logon,
         {"USER joe", "PASS pw"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // The server plays one script per connection, the first for the attempt that leaves
        // something unread and the second for the login that must succeed.
        ScriptedFtpServer server(std::vector<Script>{c.first, c.second});
        Aim(server.host(), server.port(), "joe", "pw");
        session_->profile.tls = c.tls;
        // One retry allows two attempts in all. The rows that fail at first need both, while the
        // row with a finished session needs only one here, as Run has already used the first
        // connection.
        session_->profile.retries = 1;
        // No FEAT after the first login, which would take the reply left
        // unread for its own.
        session_->profile.features = false;
        if (c.first_logs_in) {
            ASSERT_GE(Run(), 0);
            sock_ = CloseSocket(*session_, sock_);
            // Without this the next login would stop with "Already connected!".
            session_->state.connected = false;
        }
        sock_ = LoginWithRetries(*session_, session_->profile);
        EXPECT_GE(sock_, 0);
        Lines wire;
        // Connections are counted from zero, so 1 is the second one, and commands from the first
        // are left out of the comparison.
        for (const fixtures::ReceivedLine& line : server.received())
            if (line.connection == 1) wire.push_back(line.line);
        EXPECT_EQ(wire, c.wire);
        EXPECT_TRUE(server.Completed());
    }
}

// A server that closes the connection before the login is through has
// failed that attempt as one that refuses it: the next attempt follows.
TEST_F(LoginTest, AConnectionLostBeforeTheLoginIsTriedAgain) {
    // The three rows lose the connection before any reply, inside a reply and between two replies.
    // In the second, five bytes let only "220 f" through: the code is there but the line never
    // ends, so it must not count as a greeting.
    const struct {
        const char* name;
        Script first;
    } cases[] = {
        {"closed before the greeting", {Send("220 first").Drop()}},
        {"greeting cut off", {Send("220 first").CloseAfter(5)}},
        {"closed after the user name", {Send("220 first"), Expect("USER joe", "331 Password").Drop()}},
    };
    const Script logon = {Send("220 second"), Expect("USER joe", "331 Password"),
                          Expect("PASS pw", "230 In")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ScriptedFtpServer server(std::vector<Script>{c.first, logon});
        Aim(server.host(), server.port(), "joe", "pw");
        session_->profile.retries = 1;
        sock_ = LoginWithRetries(*session_, session_->profile);
        EXPECT_GE(sock_, 0);
        EXPECT_TRUE(session_->state.connected);
        // Completed also proves that the second script was played to its end, so the success came
        // from a new connection and a full logon.
        EXPECT_TRUE(server.Completed());
    }
}

}  // namespace
