/*
 * Holds the same FTP conversation with pyftpdlib and with vsftpd, to show that the fixture gives a
 * working server of either kind. A raw client logs in as the server's user and then anonymously,
 * moves files over passive and active data connections, and the bytes are compared with what was
 * sent or what the fixture reads back. The anonymous part fetches mine.bin, so the first part has
 * to store it before.
 */
#include "fixtures/raw_ftp_client.h"
#include "fixtures/real_ftp_server.h"

#include <gtest/gtest.h>

namespace {

using namespace fixtures;

class RealFtpServerTest : public ::testing::TestWithParam<RealServerKind> {};

TEST_P(RealFtpServerTest, UserAndAnonymousLogInListAndUpload) {
    auto server = StartRealFtpServer(GetParam());
    server->PutFile("hello.txt", "hello\n");

    {
        RawFtpClient c(server->port());
        EXPECT_EQ(RawFtpClient::Code(c.ReadReply()), 220);
        ASSERT_EQ(c.Login(server->user(), server->password()), 230);
        EXPECT_EQ(RawFtpClient::Code(c.Command("TYPE I")), 200);
        int data = c.OpenPassive();
        EXPECT_EQ(RawFtpClient::Code(c.Command("LIST")) / 100, 1);
        EXPECT_NE(ReadAllAndClose(data).find("hello.txt"), std::string::npos);
        EXPECT_EQ(RawFtpClient::Code(c.ReadReply()), 226);
        data = c.OpenPassive();
        EXPECT_EQ(RawFtpClient::Code(c.Command("STOR mine.bin")) / 100, 1);
        // The four bytes hold a NUL, CR LF and 0xFF, which a text conversion or a C string would
        // alter or cut short; the length 4 keeps the NUL from ending the string.
        WriteAllAndClose(data, std::string("\0\r\n\xff", 4));
        EXPECT_EQ(RawFtpClient::Code(c.ReadReply()), 226);
        EXPECT_EQ(server->ReadFile("mine.bin"), std::string("\0\r\n\xff", 4));
        EXPECT_EQ(RawFtpClient::Code(c.Command("DELE hello.txt")), 250);
    }
    {
        RawFtpClient c(server->port());
        c.ReadReply();
        EXPECT_EQ(RawFtpClient::Code(c.Command("USER anonymous")), 331);
        std::string reply = c.Command("PASS guest@example.com");
        ASSERT_EQ(RawFtpClient::Code(reply), 230) << reply;
        EXPECT_EQ(RawFtpClient::Code(c.Command("TYPE I")), 200);
        int listener = c.OpenActive();
        EXPECT_EQ(RawFtpClient::Code(c.Command("RETR mine.bin")) / 100, 1);
        // The server opens an active data connection itself, so the accept comes after RETR has
        // been sent.
        int data = AcceptWithin(listener);
        ASSERT_GE(data, 0);
        EXPECT_EQ(ReadAllAndClose(data), std::string("\0\r\n\xff", 4));
        EXPECT_EQ(RawFtpClient::Code(c.ReadReply()), 226);
        data = c.OpenPassive();
        EXPECT_EQ(RawFtpClient::Code(c.Command("STOR /upload/anon.txt")) / 100, 1);
        WriteAllAndClose(data, "from anonymous\r\n");
        EXPECT_EQ(RawFtpClient::Code(c.ReadReply()), 226);
        EXPECT_EQ(server->ReadFile("upload/anon.txt"), "from anonymous\r\n");
        data = c.OpenPassive();
        int code = RawFtpClient::Code(c.Command("STOR outside.txt"));
        EXPECT_EQ(code / 100, 5) << "anonymous may write only in /upload";
        // A refused STOR moves no data and no 226 follows, so the unused connection is just
        // closed.
        close(data);
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, RealFtpServerTest,
                         ::testing::Values(RealServerKind::Pyftpdlib, RealServerKind::Vsftpd),
                         [](const auto& info) { return std::string(RealServerName(info.param)); });

}  // namespace
