/*
 * Checks how a session opens data connections with EPSV and EPRT beside the older PASV, XPSV and
 * PORT. The reply parser is tested alone on literal strings; the other tests run whole transfers
 * against a scripted server and compare results, data and log lines. A table of scripts fixes the
 * order in which commands are tried, and the last tests fix which host the data connection may
 * join: the control connection's peer, whatever a 227 reply names or whoever connects first. IPv6
 * tests are skipped on machines that lack the addresses they need.
 */
#include <arpa/inet.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "fixtures/raw_ftp_client.h"

#include "common/message_log.h"
#include "fixtures/ipv6_loopback.h"
#include "fixtures/scripted_ftp_server.h"
#include "session/data_connection.h"
#include "session/session.h"
#include "session/transfer_drivers.h"
#include "transfer_session_test.h"

namespace {

using fixtures::Expect;
using fixtures::ExpectPrefix;
using fixtures::Loopback;
using fixtures::Send;
using fixtures::Step;
using transfer_test::LogContains;
using transfer_test::ReadText;
using transfer_test::WasLogged;
using transfer_test::WriteText;

TEST(ParseExtendedPassiveReply, FindsThePort) {
    struct Case {
        const char* reply;
        unsigned port;  // 0: refused
        const char* logged;
    };
    // The delimiter need not be a bar, as "!!!1025!" shows, but three must precede the port and
    // one must follow it. Ports 1 to 65535 pass. Once the three are found, a wrong port or a
    // missing end quotes the rest after the parenthesis; otherwise the whole reply is quoted.
    const Case cases[] = {
        {"229 Entering Extended Passive Mode (|||6446|)", 6446, nullptr},
        {"229 EPSV ok (!!!1025!)", 1025, nullptr},
        {"229 Entering Extended Passive Mode (|||65535|)", 65535, nullptr},
        {"229 Entering Extended Passive Mode (|||65536|)", 0, "bad address in |||65536|)"},
        {"229 Entering Extended Passive Mode (|||0|)", 0, "bad address in |||0|)"},
        {"229 Entering Extended Passive Mode (|||6446)", 0, "bad address in |||6446)"},
        {"229 Entering Extended Passive Mode (||6446|)", 0,
         "unable to parse info 229 Entering Extended Passive Mode (||6446|)"},
        {"229 Entering Extended Passive Mode", 0, "unable to parse info 229 Entering Extended Passive Mode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        ClearMessageHistory();
        unsigned port = 0;
        // A port of 0 in the table doubles as the expected refusal, which works because 0 is
        // itself never accepted.
        EXPECT_EQ(ParseExtendedPassiveReply(c.reply, &port), c.port != 0);
        if (c.port) {
            EXPECT_EQ(port, c.port);
            EXPECT_EQ(MessageCount(), 0);
        } else {
            ASSERT_EQ(MessageCount(), 1);
            EXPECT_EQ(MessageLine(0), c.logged);
        }
    }
}

// The commands that open one data connection, and what the client must
// log on the way.
struct SequenceCase {
    const char* name;
    // The loopback address the server uses, and so the address family of the control connection.
    Loopback on;
    bool passive;
    // Goes to profile.extended_passive. The IPv6 cases leave it false and still expect EPSV, so it
    // matters for IPv4 only.
    bool epsv_key;
    bool upload;
    std::vector<Step> opening;
    const char* logged;  // nullptr: nothing particular
};

Step Refused(const char* command) { return Expect(command, "500 Unknown command."); }

// Passive mode falls back in a fixed order: EPSV, PASV, XPSV, then an active PORT or EPRT. IPv4
// without the key starts at PASV. For example, Ipv4KeyEpsvAndPasvRefusedThenXpsv gets 500 twice
// and must then send XPSV, whose reply is read like that of PASV. Active mode goes straight to
// PORT on IPv4 and EPRT on IPv6.
std::vector<SequenceCase> SequenceCases() {
    return {
        {"Ipv4WithoutTheKeyKeepsPasv", Loopback::V4, true, false, false, {Expect("PASV").Pasv()}, nullptr},
        {"Ipv4KeyAsksEpsvFirst", Loopback::V4, true, true, false, {Expect("EPSV").Epsv()}, nullptr},
        {"Ipv4KeyEpsvRefusedThenPasv", Loopback::V4, true, true, false,
         {Refused("EPSV"), Expect("PASV").Pasv()}, nullptr},
        {"Ipv4KeyEpsvAndPasvRefusedThenXpsv", Loopback::V4, true, true, false,
         {Refused("EPSV"), Refused("PASV"), Expect("XPSV").Pasv()}, nullptr},
        {"Ipv4KeyAllPassiveRefusedThenPort", Loopback::V4, true, true, false,
         {Refused("EPSV"), Refused("PASV"), Refused("XPSV"), ExpectPrefix("PORT 127,0,0,1,", "200 ok")},
         nullptr},
        {"Ipv4KeyUnreadableEpsvThenPasv", Loopback::V4, true, true, false,
         {Expect("EPSV", "229 Entering Extended Passive Mode"), Expect("PASV").Pasv()},
         "unable to parse info 229 Entering Extended Passive Mode"},
        {"Ipv4ActiveKeepsPort", Loopback::V4, false, true, false, {ExpectPrefix("PORT 127,0,0,1,", "200 ok")},
         nullptr},
        {"Ipv6PassiveAsksEpsv", Loopback::V6, true, false, false, {Expect("EPSV").Epsv()}, nullptr},
        {"Ipv6PassiveUploadAsksEpsv", Loopback::V6, true, false, true, {Expect("EPSV").Epsv()}, nullptr},
        // The 227 reply names 127.0.0.1; the data still go to ::1.
        {"Ipv6EpsvRefusedThenPasvToTheControlPeer", Loopback::V6, true, false, false,
         {Refused("EPSV"), Expect("PASV").Pasv()}, "connecting to ::1:"},
        {"Ipv6AllPassiveRefusedThenEprt", Loopback::V6, true, false, false,
         {Refused("EPSV"), Refused("PASV"), Refused("XPSV"), ExpectPrefix("EPRT |2|::1|", "200 ok")}, nullptr},
        {"Ipv6ActiveSendsEprt", Loopback::V6, false, false, false, {ExpectPrefix("EPRT |2|::1|", "200 ok")},
         nullptr},
        {"Ipv6ActiveUploadSendsEprt", Loopback::V6, false, false, true, {ExpectPrefix("EPRT |2|::1|", "200 ok")},
         nullptr},
        {"Ipv6EprtRefusedTheCommandGoesAnyway", Loopback::V6, false, false, false,
         {ExpectPrefix("EPRT |2|::1|", "500 Unknown command.")}, "port cmd failed."},
    };
}

class DataSequenceTest : public transfer_test::TransferTest,
                         public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(DataSequenceTest, OpensTheDataConnectionInOrder) {
    const SequenceCase& c = GetParam();
    if (c.on == Loopback::V6) { TW_SKIP_WITHOUT_IPV6_LOOPBACK(); }
    // This case is recognised by its name, so renaming it in the table means changing it here too.
    // Otherwise it would get the script of a successful download and expect 2.
    const bool refused_eprt = std::string(c.name) == "Ipv6EprtRefusedTheCommandGoesAnyway";
    fixtures::Script script = {Send("220 ready"), Expect("TYPE I", "200 ok")};
    script.insert(script.end(), c.opening.begin(), c.opening.end());
    // The client sends RETR even though EPRT failed; the server's 425 then makes ReceiveFile
    // return 0.
    if (refused_eprt)
        script.push_back(Expect("RETR f", "425 Can't open data connection."));
    else if (c.upload)
        script.push_back(Expect("STOR f", "150 Ok to send data.").ReceiveData());
    else
        script.push_back(Expect("RETR f", "150 Opening").SendData("the data"));
    fixtures::ScriptedFtpServer server(script, c.on);
    session_.profile.passive = c.passive;
    session_.profile.extended_passive = c.epsv_key;
    Connect(server.host(), server.port());
    const int ctrl = session_.state.ctrl_skt;
    if (refused_eprt) {
        EXPECT_EQ(ReceiveFile(session_, ctrl, "RETR f", Local("f").c_str(), 'I'), 0);
    } else if (c.upload) {
        WriteText(Local("up"), "uploaded bytes");
        EXPECT_EQ(SendFile(session_, ctrl, "STOR f", Local("up").c_str(), 'I'), 2);
    } else {
        EXPECT_EQ(ReceiveFile(session_, ctrl, "RETR f", Local("f").c_str(), 'I'), 2);
        EXPECT_EQ(ReadText(Local("f")), "the data");
    }
    if (c.logged) { EXPECT_TRUE(LogContains(c.logged)); }
    EXPECT_TRUE(server.Completed());
    if (c.upload) {
        // ASSERT guards the index below, and the size shows that the upload used a single data
        // connection.
        ASSERT_EQ(server.data_received().size(), 1u);
        EXPECT_EQ(server.data_received()[0], "uploaded bytes");
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, DataSequenceTest, ::testing::ValuesIn(SequenceCases()),
                         [](const ::testing::TestParamInfo<SequenceCase>& i) { return std::string(i.param.name); });

// A 227 reply that names a private, loopback or link-local address (as a
// server behind NAT sends) or any other host: the data connection goes to
// the control connection's peer, and the debug line tells what was named.
class PassiveAddressTest : public transfer_test::TransferTest {};

TEST_F(PassiveAddressTest, ReplyAddressIsNeverUsed) {
    struct Case {
        const char* name;
        const char* host;  // as the reply writes it
        const char* dotted;
    };
    // The public address is there to show that the rule is not limited to private ranges: it is
    // passed over like the others. host is written with commas for the reply, dotted as the log
    // line shows it.
    const Case cases[] = {
        {"ten slash eight", "10,1,2,3", "10.1.2.3"},
        {"172.16 slash 12", "172,31,0,9", "172.31.0.9"},
        {"192.168 slash 16", "192,168,1,20", "192.168.1.20"},
        {"shared 100.64 slash 10", "100,64,0,1", "100.64.0.1"},
        {"another loopback", "127,0,0,2", "127.0.0.2"},
        {"link-local", "169,254,1,1", "169.254.1.1"},
        {"public", "198,51,100,7", "198.51.100.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the host in the reply is false. The port must be the server's real one, or
        // connecting to the control peer could not fetch the data.
        fixtures::ScriptedFtpServer server({
            Send("220 ready"),
            Expect("TYPE I", "200 ok"),
            Expect("PASV").Pasv().Reply(std::string("227 Entering Passive Mode (") + c.host + ",{p1},{p2})"),
            Expect("RETR f", "150 Opening").SendData("behind the router"),
        });
        session_.profile.passive = true;
        Connect(server.host(), server.port());
        EXPECT_EQ(ReceiveFile(session_, session_.state.ctrl_skt, "RETR f", Local("f").c_str(), 'I'), 2);
        EXPECT_EQ(ReadText(Local("f")), "behind the router");
        EXPECT_TRUE(LogContains(std::string("PASV reply names ") + c.dotted +
                                "; the data connection goes to 127.0.0.1, the control peer"));
        // The text stops at the colon because the port differs from run to run.
        EXPECT_TRUE(LogContains("connecting to 127.0.0.1:"));
        EXPECT_TRUE(server.Completed());
        Disconnect();
    }
}

// An IPv6 address of this machine other than ::1 and link-local ones, to
// play another host from; "" when it has none.
std::string OtherIpv6Address() {
    ifaddrs* all = nullptr;
    // A failure counts as having no address, which makes the caller skip its test.
    if (getifaddrs(&all) != 0) return {};
    std::string found;
    for (ifaddrs* i = all; i && found.empty(); i = i->ifa_next) {
        // ifa_addr is null for an interface without an address, so that is tested before the
        // family is read.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET6 || (i->ifa_flags & IFF_LOOPBACK)) continue;
        const in6_addr& a = reinterpret_cast<sockaddr_in6*>(i->ifa_addr)->sin6_addr;
        // A link-local address works only with a scope id, which the caller's plain address text
        // would not carry.
        if (IN6_IS_ADDR_LINKLOCAL(&a)) continue;
        char text[INET6_ADDRSTRLEN];
        if (inet_ntop(AF_INET6, &a, text, sizeof text)) found = text;
    }
    // The loop reads addresses inside this list, so it is freed only once the text has been copied
    // to found.
    freeifaddrs(all);
    return found;
}

// The control peer is ::1: a data connection from another address of the
// machine is closed unread, and the server's own is taken.
TEST_F(PassiveAddressTest, ActiveModeOverIpv6ClosesADataConnectionFromAnotherHost) {
    TW_SKIP_WITHOUT_IPV6_LOOPBACK();
    const std::string other = OtherIpv6Address();
    if (other.empty()) GTEST_SKIP() << "this machine has no IPv6 address besides ::1 to connect from";
    // The server's one-second data delay leaves the intruder time to connect first.
    fixtures::ScriptedFtpServer server(
        {
            Send("220 ready"),
            Expect("TYPE I", "200 ok"),
            ExpectPrefix("EPRT |2|::1|", "200 EPRT ok"),
            Expect("RETR f", "150 Opening").SendData("from the server").DataDelay(std::chrono::milliseconds(1000)),
        },
        Loopback::V6);
    session_.profile.timeout = 100;
    // Active mode makes the client listen and announce its port in EPRT, which is where the
    // intruder learns it.
    session_.profile.passive = false;
    Connect(server.host(), server.port());
    std::string intruder_got = "untouched";
    std::thread intruder([&] {
        if (!server.WaitForCommands(2)) return;
        unsigned port = 0;
        // The second command, at index 1, is the EPRT: "EPRT |2|::1|40000|" gives port 40000. On
        // any early return intruder_got keeps "untouched" and the test fails below.
        if (sscanf(server.commands()[1].c_str(), "EPRT |2|::1|%u|", &port) != 1) return;
        int fd = socket(AF_INET6, SOCK_STREAM, 0);
        sockaddr_in6 from{};
        from.sin6_family = AF_INET6;
        inet_pton(AF_INET6, other.c_str(), &from.sin6_addr);
        // The intruder connects to the machine's other address, not to ::1, so the client's
        // listener must accept there too. from keeps port 0, which lets the system choose the
        // source port.
        sockaddr_in6 to = from;
        to.sin6_port = htons(static_cast<uint16_t>(port));
        // Binding before connecting fixes the source address, the one thing by which the client
        // can tell this connection from the server's.
        if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
            connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            close(fd);
            return;
        }
        intruder_got = fixtures::ReadAllAndClose(fd);
    });
    // A result of 2 shows that closing the intruder's connection did not end the wait for the
    // server's.
    EXPECT_EQ(ReceiveFile(session_, session_.state.ctrl_skt, "RETR f", Local("f").c_str(), 'I'), 2);
    intruder.join();
    // An empty string means the intruder did connect and was closed without a byte, whereas
    // "untouched" would mean it never got that far.
    EXPECT_EQ(intruder_got, "");
    EXPECT_EQ(ReadText(Local("f")), "from the server");
    EXPECT_TRUE(LogContains("data connection from " + other + " refused"));
    EXPECT_TRUE(server.Completed());
}

}  // namespace
