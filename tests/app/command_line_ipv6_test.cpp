/*
 * Starts the built program in a shell and lets it fetch one file from a real server over IPv6,
 * then compares exit status and content. The configuration, the error output and the download
 * share one temporary directory, which is removed at the end.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>

#include "fixtures/ipv6_loopback.h"
#include "fixtures/real_ftp_server.h"
#include "fixtures/server_process.h"

namespace {

namespace fs = std::filesystem;

// The program itself, given an ftp:// URL with a bracketed IPv6 address
// and a port, fetches the file from vsftpd listening on ::1 only.
TEST(CommandLineIpv6, UrlWithABracketedAddressFetchesTheFile) {
    TW_SKIP_WITHOUT_IPV6_LOOPBACK();
    fixtures::VsftpdServer server(fixtures::TlsSetup{}, fixtures::ServerFamily::Ipv6);
    // A fixed seed gives the same 100000 bytes in each run.
    std::mt19937 gen(6);
    std::string data(100000, '\0');
    for (char& c : data) c = static_cast<char>(gen());
    server.PutFile("v6.bin", data);

    char tmpl[] = "/tmp/tw_v6_XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    // The stream is a temporary, closed at the end of this statement, so the settings are on disk
    // before the program starts.
    std::ofstream(dir / "t.ini") << "[_config_]\nMAILADDR=me@example.org\n";
    const std::string url = "ftp://[::1]:" + std::to_string(server.port()) + "/v6.bin";
    const std::string command = "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME='" +
                                dir.string() + "' QT_QPA_PLATFORM=offscreen " TW_BINARY_DIR "/tarnwick -i t.ini '" +
                                url + "' 2>err.txt >/dev/null";
    const int raw = std::system(command.c_str());
    // The exit status has a meaning only if the shell ended normally, hence the check before it is
    // read.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << fixtures::ReadText(dir / "err.txt");
    EXPECT_TRUE(fixtures::ReadText(dir / "v6.bin") == data) << "the file fetched differs from the server's";
    fs::remove_all(dir);
}

}  // namespace
