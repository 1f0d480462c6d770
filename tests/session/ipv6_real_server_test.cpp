/*
 * Runs listings, uploads and downloads against a real vsftpd server over IPv6, once in passive and
 * once in active mode. The fixture adds the server and a logged-in control connection to the
 * shared transfer fixture. The test then compares file contents byte for byte and uses the log to
 * prove which data connection command was sent.
 */
#include <memory>
#include <random>
#include <string>

#include "fixtures/ipv6_loopback.h"
#include "fixtures/real_ftp_server.h"
#include "session/transfer_drivers.h"
#include "transfer_session_test.h"

namespace {

using transfer_test::LogContains;
using transfer_test::ReadText;
using transfer_test::WriteText;

// The fixed seed gives the same bytes in each run, so a failure can be repeated. The data covers
// all byte values, which shows up any conversion in a binary transfer.
std::string RandomBytes(std::size_t n) {
    std::mt19937 gen(2428);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
}

// vsftpd listening on ::1 only: listings and transfers both ways over EPSV
// (passive) and EPRT (active).
class Ipv6RealServerTest : public transfer_test::TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        // A skip in SetUp also skips the test body, but TearDown still runs, so it has to cope
        // with server_ being null.
        if (!fixtures::HasIpv6Loopback()) GTEST_SKIP() << "this machine has no IPv6 loopback address (::1)";
        server_ = std::make_unique<fixtures::VsftpdServer>(fixtures::TlsSetup{}, fixtures::ServerFamily::Ipv6);
        session_.profile.timeout = 30;
        g_options.timeout_tick_ms = 5000;
        Connect(server_->host(), server_->port());
        ASSERT_EQ(SendCommand(session_, Ctrl(), "USER %s", server_->user().c_str()), 3);
        ASSERT_EQ(SendCommand(session_, Ctrl(), "PASS %s", server_->password().c_str()), 2);
    }
    void TearDown() override {
        // The base class cleans up first, while the server it is connected to still exists.
        TransferTest::TearDown();
        server_.reset();
    }
    int Ctrl() const { return session_.state.ctrl_skt; }
    std::unique_ptr<fixtures::VsftpdServer> server_;
};

TEST_F(Ipv6RealServerTest, ListsAndTransfersBothWaysWithEpsvAndEprt) {
    const std::string binary = RandomBytes(200000);
    server_->PutFile("listed.txt", "x");
    for (bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "EPSV" : "EPRT");
        session_.profile.passive = passive;
        const std::string name = passive ? "epsv.bin" : "eprt.bin";
        ClearMessageHistory();

        ASSERT_EQ(ReceiveListing(session_, Ctrl(), "LIST"), 2);
        EXPECT_NE(ReadText(session_.listing_file).find("listed.txt"), std::string::npos);

        WriteText(Local(name), binary);
        ASSERT_EQ(SendFile(session_, Ctrl(), ("STOR " + name).c_str(), Local(name).c_str(), 'I'), 2);
        EXPECT_EQ(server_->ReadFile(name), binary);
        // The download goes to a second local name, so the comparison cannot pass by reading the
        // file that was uploaded.
        ASSERT_EQ(ReceiveFile(session_, Ctrl(), ("RETR " + name).c_str(), Local(name + ".back").c_str(), 'I'), 2);
        EXPECT_EQ(ReadText(Local(name + ".back")), binary);

        // The 2 in EPRT is the address family number for IPv6. The older PASV and PORT commands
        // carry only IPv4 addresses and must not appear.
        EXPECT_TRUE(LogContains(passive ? "EPSV" : "EPRT |2|::1|"));
        EXPECT_FALSE(LogContains(passive ? "PASV" : "PORT "));
    }
}

}  // namespace
