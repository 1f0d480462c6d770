// The installed program, run as a script would run it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "fixtures/scripted_ftp_server.h"
#include "fixtures/server_process.h"

namespace {

namespace fs = std::filesystem;

// The profile points at a port with no listener, so the transfer fails at once with one known
// message. The whole of err.txt is compared, so a single extra line from the toolkit fails the
// test.
TEST(ProgramOutput, AScriptsTransferPrintsOnlyTheProgramsOwnMessages) {
    char tmpl[] = "/tmp/tw_prog_XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    std::ofstream(dir / "t.ini") << "[h]\nHOST=127.0.0.1\nPORT=" << fixtures::FreeLoopbackPort() << "\n";
    // No runtime folder: the toolkit has something to say about that. No
    // display and no toolkit platform named either, as from cron.
    const std::string command = "cd '" + dir.string() +
                                "' && env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY"
                                " -u QT_QPA_PLATFORM XDG_CONFIG_HOME='" +
                                dir.string() + "' " +
                                TW_BINARY_DIR "/tarnwick -i t.ini h:/f 2>err.txt >/dev/null";
    // system() returns a wait status, not an exit code, so WIFEXITED has to hold before
    // WEXITSTATUS means anything. The shell passes on the status of the program, the last command
    // in the && chain.
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(fixtures::ReadText(dir / "err.txt"), "Link-UP failed to 127.0.0.1\n");
    fs::remove_all(dir);
}

// The program, started on a command line in dir with its own $TMPDIR.
pid_t StartProgram(const fs::path& dir, const std::string& line) {
    // The parent returns with the child's pid at once. The child must never return into the test
    // runner, so each path below ends in execl or _exit, which skips the exit handlers and
    // buffered output copied from the parent.
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (chdir(dir.c_str()) != 0) _exit(127);
    // A relative name, so this has to come after the chdir; the tests read the file back as dir /
    // "err.txt".
    int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, 2);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("TMPDIR", (dir / "tmp").c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Without a line the argument is left out altogether, which is not the same as passing an
    // empty one.
    if (line.empty())
        execl(TW_BINARY_DIR "/tarnwick", "tarnwick", "-i", "t.ini", static_cast<char*>(nullptr));
    else
        execl(TW_BINARY_DIR "/tarnwick", "tarnwick", "-i", "t.ini", line.c_str(),
              static_cast<char*>(nullptr));
    // Reached only when execl fails; 127 is also what a shell gives for a command it cannot run.
    _exit(127);
}

// Its exit status, or -1 when it did not end within ten seconds.
int WaitForExit(pid_t pid, bool* signalled) {
    // 1000 polls, 10 ms apart, make up the ten seconds.
    for (int i = 0; i < 1000; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            *signalled = WIFSIGNALED(status);
            // Death by a signal gives -1 as well; *signalled tells it from a timeout, which leaves
            // the flag as the caller set it.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
    }
    // The blocking waitpid after the kill reaps the child, so no process is left behind using the
    // test's folder.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// A signal must end the program by its own exit path: status 1, the usual failure message and no
// temporary files, rather than death by the signal's default action. Each signal gets a new
// folder, server and process.
TEST(ProgramOutput, AQuitSignalDuringATransferEndsItAsQuitDoes) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        char tmpl[] = "/tmp/tw_sig_XXXXXX";
        const fs::path dir = mkdtemp(tmpl);
        fs::create_directory(dir / "tmp");
        fs::create_directory(dir / "run");
        fs::permissions(dir / "run", fs::perms::owner_all);
        // The data come far too late: the program waits in the transfer.
        fixtures::ScriptedFtpServer server({
            fixtures::Send("220 ready"),
            fixtures::Expect("USER anonymous", "331 Send e-mail address"),
            fixtures::ExpectPrefix("PASS", "230 Logged in"),
            fixtures::Expect("TYPE I", "200 ok"),
            fixtures::Expect("PASV").Pasv(),
            fixtures::Expect("RETR /f", "150 Opening")
                .SendData("late")
                .DataDelay(std::chrono::milliseconds{8000})
                .ClientMayBreakOff(),
        });
        std::ofstream(dir / "t.ini") << "[_config_]\nMAILADDR=me@example.org\n[h]\nHOST=127.0.0.1\nPORT="
                                     << server.port() << "\n";
        const pid_t pid = StartProgram(dir, "h:/f");
        // The five commands are USER, PASS, TYPE, PASV and RETR, so the signal cannot arrive
        // before the transfer has been asked for.
        ASSERT_TRUE(server.WaitForCommands(5));
        // The program has the data connection open and waits on it.
        std::this_thread::sleep_for(std::chrono::milliseconds{200});
        kill(pid, signal);
        bool signalled = false;
        EXPECT_EQ(WaitForExit(pid, &signalled), 1);
        EXPECT_FALSE(signalled);
        EXPECT_TRUE(fixtures::ReadText(dir / "err.txt").ends_with("Transfer failed for /f from 127.0.0.1\n"))
            << fixtures::ReadText(dir / "err.txt");
        // Neither the download's temporary file nor the session's are left.
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            // Entries directly in the runtime folder are not checked, since others than the
            // program may put files there.
            if (e.path().parent_path() == dir / "run") continue;
            EXPECT_TRUE(name == "t.ini" || name == "t.ini.lock" || name == "err.txt" || name == "tmp" ||
                        name == "run")
                << e.path();
        }
        fs::remove_all(dir);
    }
}

// With no transfer to fail, the same kind of signal gives exit status 0. AUTOSTART=0 keeps the
// connect dialog from opening over the window.
TEST(ProgramOutput, AQuitSignalWhileTheWindowWaitsClosesItAsQuitDoes) {
    char tmpl[] = "/tmp/tw_sig_XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    fs::create_directory(dir / "tmp");
    fs::create_directory(dir / "run");
    fs::permissions(dir / "run", fs::perms::owner_all);
    std::ofstream(dir / "t.ini") << "[_config_]\nAUTOSTART=0\nMAILADDR=me@example.org\n";
    const pid_t pid = StartProgram(dir, "");
    // The window is up once its temporary file is there.
    for (int i = 0; i < 500 && fs::is_empty(dir / "tmp"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
    // The loop above gives up after 500 waits of 10 ms, five seconds. This tells a window that
    // never came up from one that did not react to the signal.
    ASSERT_FALSE(fs::is_empty(dir / "tmp"));
    kill(pid, SIGTERM);
    bool signalled = false;
    EXPECT_EQ(WaitForExit(pid, &signalled), 0);
    EXPECT_FALSE(signalled);
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
    fs::remove_all(dir);
}

}  // namespace
