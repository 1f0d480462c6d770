/*
 * Tests how the type of the remote host is worked out from what the server says. Three sources are
 * covered: the greeting banner, the reply to SYST and the reply to HELP, where HELP also decides
 * which of the make, remove, rename and delete commands are offered. The fixture runs
 * DetectHostType against a scripted server and a window in memory, then compares the session's
 * capability flags with the enabled state of the matching buttons. The number or letter in a
 * logged "Host type (...)" line shows which step settled the type.
 */
#include "common/message_log.h"
#include "fixtures/logged_lines.h"
#include "fixtures/scripted_ftp_server.h"
#include "platform/gui/memory/memory_platform.h"
#include "session/control_connection.h"
#include "session/host_types.h"
#include "session/session.h"
#include "ui/main_window_seam.h"
#include "ui/window_session.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using fixtures::Expect;
using fixtures::Send;
using fixtures::WasLogged;

// Detection enables and disables the buttons by these ids, so they must match the ids it uses
// itself.
constexpr int kMkDir = 936, kRmDir = 938, kDelete = 946, kRename = 948;

// Valid codes run from 6000 to 6031 with no gaps. A code just outside either end gives an empty
// string and not a null pointer, so callers can print the result directly.
TEST(HostTypes, NamesByCode) {
    EXPECT_STREQ(HostTypeName(6000), "Automatic detect");
    EXPECT_STREQ(HostTypeName(6010), "UNIX (standard)");
    EXPECT_STREQ(HostTypeName(6031), "Stratus VOS");
    EXPECT_STREQ(HostTypeName(5999), "");
    EXPECT_STREQ(HostTypeName(6032), "");
    for (int code = 6000; code <= 6031; ++code) EXPECT_STRNE(HostTypeName(code), "") << code;
}

// DetectFromBanner looks for fixed, case-sensitive pieces of text, and their order matters when a
// banner contains two of them. Some pieces include the blank after the name: "qvtnet server"
// matches while a line ending in "qvtnet" does not.
TEST(HostTypes, BannerRules) {
    Session session;
    struct Case {
        const char* line;
        int type;
    };
    const Case cases[] = {
        {"220 Spartacus KNET server", 6029},
        {"220 Novell LAN WorkPlace", 6008},
        {"220 host (EXOS 8010)", 6009},
        {"220 MultiNet FTP Server", 6011},
        {"220 KNET/MVS ready", 6024},
        {"220 XRSXY", 6019},  // inside a word too
        {"220 N1BEE ready", 6005},
        {"220 IBM OS/2 TCP/IP FTP", 6003},
        {"220 welcome to qvtnet server", 6013},
        {"220 box OS-9 ftpd", 6021},
        {"220 GCOS ready", 6023},
        {"220 BULL ready", 6023},
        {"220 Amiga ftpd", 6025},
        {"220 JNOS ready", 6005},
        {"220 Rational FTP", 6027},
        {"220 CP-6 FTP here", 6028},
        {"220 JNOS with RSX", 6019},  // the earlier rule wins
        {"220 qvtnet", 6000},         // no blank after the name
        {"220 OS-9", 6000},
        {"220 amiga ftpd", 6000},  // case matters
        {"220 ProFTPD Server ready", 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The type must go back to 6000 for each row, because a type that is already known is
        // kept, as the 6010 check after the loop shows.
        session.profile.host_type = 6000;
        ClearMessageHistory();
        EXPECT_EQ(DetectFromBanner(session, c.line), c.type);
        EXPECT_EQ(session.profile.host_type, c.type);
        // A match logs exactly one line and a miss logs none, so an unrecognised banner leaves no
        // trace in the message window.
        EXPECT_EQ(MessageCount(), c.type == 6000 ? 0 : 1);
        if (c.type != 6000) {
            EXPECT_EQ(MessageLine(0), std::string("Host type (1): ") + HostTypeName(c.type));
        }
    }
    session.profile.host_type = 6010;
    EXPECT_EQ(DetectFromBanner(session, "220 RSX"), 6010);
}

// The banner is examined only while greeting_detect is set. The first greeting has its match in
// the second line, so every line of a multi-line reply has to be looked at, not just the first.
// The second reply contains RSX, which would give 6019, but with the flag cleared the type stays
// 6000.
TEST(HostTypes, GreetingIsWatchedOnlyWhileAsked) {
    Session session;
    fixtures::ScriptedFtpServer server({Send("220-Welcome\n220 GCOS ready"), Send("220 RSX")});
    int sock = ConnectHost(session, server.host(), server.port(), "tcp");
    ASSERT_GE(sock, 0);
    session.state.greeting_detect = true;
    EXPECT_EQ(ReadReply(session, sock), 2);
    EXPECT_EQ(session.profile.host_type, 6023);
    session.state.greeting_detect = false;
    session.profile.host_type = 6000;
    EXPECT_EQ(ReadReply(session, sock), 2);
    EXPECT_EQ(session.profile.host_type, 6000);
    CloseSocket(session, sock);
}

class DetectTest : public ::testing::Test {
protected:
    // The platform and the seams must be in place before detection runs, because it reports
    // through them and changes the window's buttons.
    void SetUp() override {
        gui::SetPlatform(&platform_);
        InstallReports(&window_seam_);
        InstallQuestions(&window_seam_);
        platform_.CreateMainWindow(
            [](gui::Window& w, const gui::WindowEvent& e) {
                if (e.kind != gui::EventKind::Create) return false;
                for (int id : {kMkDir, kRmDir, kDelete, kRename})
                    w.CreateControl(gui::ControlKind::PushButton, id, id, "", 0, gui::Rect{});
                return true;
            },
            "test", gui::Rect{0, 0, 400, 300});
        // Only rename starts enabled, so a test can tell buttons that detection set from buttons
        // it left alone.
        for (int id : {kMkDir, kRmDir, kDelete, kRename})
            platform_.Main()->Enable(id, id == kRename);  // a state detection must replace
        // The starting flags are mostly the opposite of what the tests expect: a capability that
        // ends up false must have been cleared by detection, and cdup_ok that ends up true must
        // have been set by it.
        session_.state.cdup_ok = false;
        session_.state.can_mkd = session_.state.can_rmd = session_.state.can_rnfr = session_.state.can_dele =
            true;
    }
    // The connection is closed while the seams and the platform are still installed, and the
    // platform goes last because the seams work on its window.
    void TearDown() override {
        sock_ = CloseSocket(session_, sock_);
        InstallReports(nullptr);
        InstallQuestions(nullptr);
        gui::SetPlatform(nullptr);
    }

    // Connects, reads the greeting and runs the detection.
    void Detect(fixtures::Script script, int type = 6000) {
        // The greeting is put in front of the script here, so callers list only the commands that
        // detection itself should send. The type is set after the greeting was read and the log is
        // cleared after that, so whatever is logged afterwards comes from DetectHostType. A type
        // other than 6000 stands for one chosen in the profile.
        script.insert(script.begin(), Send("220 ready"));
        server_ = std::make_unique<fixtures::ScriptedFtpServer>(script);
        sock_ = ConnectHost(session_, server_->host(), server_->port(), "tcp");
        ASSERT_GE(sock_, 0);
        ASSERT_EQ(ReadReply(session_, sock_), 2);
        session_.profile.host_type = type;
        ClearMessageHistory();
        DetectHostType(session_, sock_);
        EXPECT_TRUE(server_->Completed());
    }

    // Capabilities and Buttons both fill this in the order make, remove, rename, delete. The
    // button ids have delete before rename, so Buttons must not simply follow the order of the
    // constants.
    struct Flags {
        bool mkd, rmd, rnfr, dele;
        bool operator==(const Flags&) const = default;
    };
    Flags Capabilities() const {
        return {session_.state.can_mkd, session_.state.can_rmd, session_.state.can_rnfr,
                session_.state.can_dele};
    }
    Flags Buttons() {
        auto* w = platform_.Main();
        return {w->IsEnabled(kMkDir), w->IsEnabled(kRmDir), w->IsEnabled(kRename), w->IsEnabled(kDelete)};
    }

    gui::memory::MemoryPlatform platform_;
    MainWindowSeam window_seam_;
    std::unique_ptr<fixtures::ScriptedFtpServer> server_;
    // The session has to be declared before the scope object that refers to it: members are built
    // in this order and destroyed in reverse, so the scope ends while the session still exists.
    Session session_;
    // The window's seam shows what this session found.
    const WindowSessionScope window_session_{session_};
    int sock_ = -1;
};

const char* const kNoHelp = "502 Command not implemented";

// Each reply is matched against an ordered list of rules. "UNIX on Windows_NT" gives 6016 and not
// 6010, and "VMS MultiNet" gives 6011 while plain "VMS" gives 6012, so reordering the rules can
// change results.
TEST_F(DetectTest, SystRules) {
    struct Case {
        const char* reply;
        int type;
    };
    const Case cases[] = {
        {"215 Windows_NT version 3.51", 6016},
        {"215 a pc box", 6022},
        {"215 MacOS Peter's Server", 6015},
        {"215 OS/2 operating system", 6003},
        {"215 ULTRIX", 6010},
        {"215 UNIX Type: L8", 6010},
        {"215 MVS is the operating system", 6018},
        {"215 QVT", 6013},
        {"215 NCSA", 6006},
        {"215 Chameleon", 6001},
        {"215 NetManage", 6001},
        {"215 VMS MultiNet V4.1", 6011},
        {"215 VMS", 6012},
        {"215 OS/400 is the remote operating system", 6017},
        {"215 UM MTS SYS", 6003},
        {"215 VM is the operating system", 6004},
        {"215 VOS", 6031},
        {"215 Tandem NonStop", 6030},
        {"215 UNIX on Windows_NT", 6016},  // the earlier rule wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        Detect({Expect("SYST", c.reply), Expect("HELP", kNoHelp)});
        EXPECT_EQ(session_.profile.host_type, c.type);
        EXPECT_TRUE(WasLogged(std::string("Host type (2): ") + HostTypeName(c.type)));
        // HELP does go out, as the script expects it, but the log must not show it as a line.
        EXPECT_FALSE(WasLogged("HELP"));
        EXPECT_TRUE(session_.state.host_detected);
        sock_ = CloseSocket(session_, sock_);
    }
}

// An RSX host gets no HELP at all: SYST is the only command sent, and of the four flags only
// delete stays true. The function returns before it reaches the buttons, so they still show the
// state from SetUp, with only rename enabled.
TEST_F(DetectTest, RsxStopsAfterSyst) {
    Detect({Expect("SYST", "215 RSX-11M")});
    EXPECT_EQ(session_.profile.host_type, 6019);
    EXPECT_TRUE(session_.state.host_detected);
    EXPECT_EQ(Capabilities(), (Flags{false, false, false, true}));
    EXPECT_EQ(Buttons(), (Flags{false, false, true, false}));  // untouched
    EXPECT_EQ(server_->commands(), std::vector<std::string>{"SYST"});
}

// A command counts as available when the HELP text names it, so MKD, RMD and DELE are on and RNFR,
// which is missing, is off. The line starting with 250 must not end the reply, because only a line
// with the opening code 214 followed by a blank does.
TEST_F(DetectTest, HelpListsTheCommands) {
    Detect({Expect("SYST", "215 UNIX Type: L8"), Expect("HELP",
                                                        "214-The following commands are recognized\n"
                                                        " USER PASS MKD  XMKD  RMD  DELE\n"
                                                        "250 an inner line of another code\n"
                                                        "214 Direct comments to the administrator")});
    EXPECT_EQ(Capabilities(), (Flags{true, true, false, true}));
    EXPECT_EQ(Buttons(), (Flags{true, true, false, true}));
    EXPECT_TRUE(session_.state.cdup_ok);
    // Nothing of the HELP reply may stay in the pending buffer, or the next command would take it
    // for its own answer.
    EXPECT_EQ(session_.state.pending_text[session_.state.pending_pos], '\0');
}

// With SYST refused the type is still automatic when HELP is sent, and the refused HELP then falls
// back to UNIX. The four flags all started as true, so a refusal has to clear them actively.
TEST_F(DetectTest, RefusedHelpEnablesNothing) {
    Detect({Expect("SYST", "500 SYST not understood"), Expect("HELP", kNoHelp)});
    EXPECT_EQ(session_.profile.host_type, 6010);
    EXPECT_TRUE(WasLogged("Host type (I): Automatic detect"));
    EXPECT_TRUE(WasLogged("Host type (3): UNIX (standard)"));
    EXPECT_EQ(Capabilities(), (Flags{false, false, false, false}));
    EXPECT_EQ(Buttons(), (Flags{false, false, false, false}));
    EXPECT_TRUE(session_.state.host_detected);
}

// The first HELP line can settle a type that is still 6000, logged as (3), and falls back to 6010
// when nothing matches. It can also correct 6006 to 6014, logged as (4). A type such as 6012 is
// left alone even when the same MACB text appears.
TEST_F(DetectTest, FirstHelpLineTellsServersApart) {
    struct Case {
        int type;
        const char* first;
        int detected;
        const char* message;
    };
    const Case cases[] = {
        {6000, "214-NCSA Telnet", 6006, "Host type (3): NCSA/CUTCP"},
        {6000, "214-CUTCP here", 6006, "Host type (3): NCSA/CUTCP"},
        {6000, "214-MACB server", 6014, "Host type (3): MAC NCSA"},
        {6000, "214-PC FTP server help", 6013, "Host type (3): WinQVT/Net"},
        {6000, "214-a QVT host", 6013, "Host type (3): WinQVT/Net"},
        {6000, "214-anything", 6010, "Host type (3): UNIX (standard)"},
        {6006, "214-MACB server", 6014, "Host type (4): MAC NCSA"},
        {6012, "214-MACB server", 6012, "Host type (I): VMS UCX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        fixtures::Script script;
        // SYST is sent only when the type is still automatic; a known type goes straight to HELP.
        if (c.type == 6000) script.push_back(Expect("SYST", "215 something else"));
        script.push_back(Expect("HELP", std::string(c.first) + "\n214 end"));
        Detect(script, c.type);
        EXPECT_EQ(session_.profile.host_type, c.detected);
        EXPECT_TRUE(WasLogged(c.message));
        sock_ = CloseSocket(session_, sock_);
    }
}

// For these types the capabilities come from the type alone. The empty script makes sure of it:
// after the greeting no command may reach the server, yet flags, buttons and cdup_ok must all be
// set.
TEST_F(DetectTest, FixedCapabilitiesSendNothing) {
    struct Case {
        int type;
        Flags flags;
        bool cdup;
    };
    const Case cases[] = {
        {6020, {true, true, true, true}, true},     {6005, {true, true, false, true}, false},
        {6026, {false, false, false, true}, false}, {6027, {false, false, false, true}, true},
        {6028, {false, false, false, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Detect({}, c.type);
        EXPECT_EQ(Capabilities(), c.flags);
        EXPECT_EQ(Buttons(), c.flags);
        EXPECT_EQ(session_.state.cdup_ok, c.cdup);
        EXPECT_TRUE(WasLogged(std::string("Host type (I): ") + HostTypeName(c.type)));
        EXPECT_TRUE(server_->commands().empty());
        sock_ = CloseSocket(session_, sock_);
    }
}

// HELP is still asked for type 6004, but rename and delete are on whatever it lists. Make and
// remove directory follow the list and are off here.
TEST_F(DetectTest, VmHostMayAlwaysRenameAndDelete) {
    Detect({Expect("HELP", "214-no commands listed here\n214 end")}, 6004);
    EXPECT_TRUE(WasLogged("Host type (I): IBM VM"));
    EXPECT_EQ(Capabilities(), (Flags{false, false, true, true}));
    EXPECT_EQ(Buttons(), (Flags{false, false, true, true}));
}

TEST_F(DetectTest, LostConnectionKeepsWhatWasFound) {
    const std::string help = "214-commands:\r\n MKD RNFR\r\n RMD";
    // The server closes after the whole text, whose last line " RMD" has no line end. That
    // unfinished line is not counted, so RMD stays off, while MKD and RNFR from the complete line
    // before it are kept. Detection still counts as done and is not left half open.
    Detect({Expect("SYST", "215 UNIX"), Expect("HELP").Raw(help).CloseAfter(help.size())});
    EXPECT_EQ(Capabilities(), (Flags{true, false, true, false}));
    EXPECT_TRUE(session_.state.host_detected);
}

}  // namespace
