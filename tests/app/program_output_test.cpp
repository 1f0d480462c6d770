// The installed program, run as a script would run it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "fixtures/server_process.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramOutput, AScriptsTransferPrintsOnlyTheProgramsOwnMessages)
{
    char tmpl[] = "/tmp/tw_prog_XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    std::ofstream(dir / "t.ini") << "[h]\nHOST=127.0.0.1\nPORT=" << fixtures::FreeLoopbackPort() << "\n";
    // No runtime folder: the toolkit has something to say about that.
    const std::string command = "cd '" + dir.string() + "' && env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY"
                                " QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='" + dir.string() + "' " +
                                TW_BINARY_DIR "/tarnwick -i t.ini h:/f 2>err.txt >/dev/null";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(fixtures::ReadText(dir / "err.txt"), "Link-UP failed to 127.0.0.1\n");
    fs::remove_all(dir);
}

}  // namespace
