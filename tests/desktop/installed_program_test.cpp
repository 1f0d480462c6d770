// Installs the build into a staging folder (DESTDIR) and checks what a
// desktop sees of it: the files in their places, the desktop entry and the
// AppStream description valid, and the installed program running on its
// own installed files.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/stored_password.h"
#include "fixtures/real_ftp_server.h"

namespace {

namespace fs = std::filesystem;

const std::string kAppId = "org.tarnwick.Tarnwick";

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs a shell command; its exit status, with its output in *output.
int RunShell(const std::string& command, std::string* output) {
    const fs::path log = fs::temp_directory_path() / ("tw_install_" + std::to_string(getpid()) + ".log");
    int status = std::system((command + " >" + Quote(log) + " 2>&1").c_str());
    *output = ReadAll(log);
    fs::remove(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class InstalledProgramTest : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tw_stage_XXXXXX";
        stage_ = mkdtemp(tmpl);
        std::string output;
        ASSERT_EQ(RunShell("DESTDIR=" + Quote(stage_) + " " + Quote(TW_CMAKE_COMMAND) + " --install " +
                               Quote(TW_BINARY_DIR),
                           &output),
                  0)
            << output;
        const std::string datadir = TW_INSTALL_DATADIR;  // <prefix>/share/tarnwick
        prefix_ = stage_ / fs::path(datadir).parent_path().parent_path().relative_path();
    }
    void TearDown() override { fs::remove_all(stage_); }

    fs::path stage_, prefix_;
};

// The width and height in a PNG's header.
std::pair<int, int> PngSize(const fs::path& p) {
    std::string data = ReadAll(p);
    if (data.size() < 24 || data.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&data](size_t at) {
        return (static_cast<unsigned char>(data[at]) << 24) |
               (static_cast<unsigned char>(data[at + 1]) << 16) |
               (static_cast<unsigned char>(data[at + 2]) << 8) | static_cast<unsigned char>(data[at + 3]);
    };
    return {static_cast<int>(word(16)), static_cast<int>(word(20))};
}

TEST_F(InstalledProgramTest, EveryFileLandsInItsPlace) {
    for (const char* f : {"bin/tarnwick", "share/tarnwick/TARNWICK.HLP", "share/tarnwick/TARNWICK.EXT",
                          "share/man/man1/tarnwick.1"})
        EXPECT_TRUE(fs::is_regular_file(prefix_ / f)) << f;
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "share/applications" / (kAppId + ".desktop")));
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "share/metainfo" / (kAppId + ".metainfo.xml")));
    const fs::path icons = prefix_ / "share/icons/hicolor";
    EXPECT_NE(ReadAll(icons / "scalable/apps" / (kAppId + ".svg")).find("<svg"), std::string::npos);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(PngSize(icons / dir / "apps" / (kAppId + ".png")), std::make_pair(size, size)) << dir;
    }
}

TEST_F(InstalledProgramTest, DesktopEntryDescriptionAndManualPageValidate) {
    const std::string desktop = Quote(prefix_ / "share/applications" / (kAppId + ".desktop"));
    const std::string metainfo = Quote(prefix_ / "share/metainfo" / (kAppId + ".metainfo.xml"));
    const std::string man = Quote(prefix_ / "share/man/man1/tarnwick.1");
    const std::string checks[] = {
        "desktop-file-validate " + desktop,
        "appstreamcli validate --no-net " + metainfo,
        // man reports troff warnings on standard error but still ends with 0.
        "test -z \"$(LC_ALL=C MANWIDTH=80 man --warnings -l " + man + " 2>&1 >/dev/null)\"",
    };
    for (const std::string& check : checks) {
        std::string output;
        EXPECT_EQ(RunShell(check, &output), 0) << check << "\n" << output;
    }
    std::string entry = ReadAll(prefix_ / "share/applications" / (kAppId + ".desktop"));
    // A link to a server opens the program on it.
    EXPECT_NE(entry.find("\nExec=tarnwick %u\n"), std::string::npos);
    EXPECT_NE(entry.find("\nMimeType=x-scheme-handler/ftp;x-scheme-handler/ftps;x-scheme-handler/ftpes;\n"),
              std::string::npos);
    EXPECT_NE(entry.find("\nIcon=" + kAppId + "\n"), std::string::npos);
    EXPECT_NE(entry.find("\nCategories=Network;FileTransfer;\n"), std::string::npos);
}

// The installed program, started offscreen from an empty folder with an
// empty configuration directory, can only know that ".c" files are text
// from the extension list installed beside its help file. vsftpd stores an
// ASCII upload as sent, so the CR LF line ends show that it found it.
TEST_F(InstalledProgramTest, TheInstalledProgramRunsOnItsInstalledFiles) {
    auto server = fixtures::StartRealFtpServer(fixtures::RealServerKind::Vsftpd);
    const fs::path work = stage_ / "work";
    fs::create_directories(work / "xdg");
    std::ofstream(work / "prog.c") << "int x;\nint y;\n";
    std::ofstream(work / "TARNWICK.INI")
        << "[_config_]\nAMODE=1\nAUTOSTART=0\n[srv]\nHOST=" << server->host() << "\nPORT=" << server->port()
        << "\nUID=" << server->user() << "\nPWD=" << EncodeStoredPassword(server->user(), server->password())
        << "\n";
    std::string output;
    const std::string command =
        "cd " + Quote(work) + " && env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=" + Quote(work / "xdg") +
        " HOME=" + Quote(work) + " " + Quote(prefix_ / "bin/tarnwick") + " local:prog.c srv:/prog.c";
    ASSERT_EQ(RunShell(command, &output), 0) << output;
    EXPECT_EQ(server->ReadFile("prog.c"), "int x;\r\nint y;\r\n");
}

}  // namespace
