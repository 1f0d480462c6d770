#include "app/startup.h"

#include <cstdio>
#include <cstring>

#include "app/command_line_syntax.h"
#include "app/command_line_transfer.h"
#include "app/toolkit_messages.h"
#include "app/url_profile.h"
#include "app/window_placement.h"
#include "common/load_program_options.h"
#include "common/message_log.h"
#include "common/program_options.h"
#include "common/settings.h"
#include "common/startup_directory.h"
#include "common/version.h"
#include "config/session_profiles.h"
#include "platform/fs/known_folders.h"
#include "platform/gui/accelerator_hook.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"
#include "platform/net/blocking_wait.h"
#include "session/control_connection.h"
#include "session/session.h"
#include "transfer/transfer_worker.h"
#include "ui/accelerators.h"
#include "ui/command_ids.h"
#include "ui/connect_command.h"
#include "ui/control_table.h"
#include "ui/fonts.h"
#include "ui/layout.h"
#include "ui/main_window.h"
#include "ui/main_window_seam.h"
#include "ui/window_session.h"

char g_command_line[512] = "";

namespace {

MainWindowSeam g_window_seam;

// Whether the command line is a link to a folder that the window shows,
// logged in there. Only on a display: a script without one gets the
// transfer's answer and exit status, not a window that never ends.
bool OpensFolder() { return RealDisplayPresent() && NamesUrlFolder(g_command_line); }

// The transfer the command line names, on a session of its own for its
// length: the window only shows its progress and messages, and its own
// session stays as the start-up left it. The program ends after it.
void RunStartupTransfer(gui::Window& w) {
    Session session;
    // The start-up profile gives the host type, time-out and passive mode.
    session.profile = WindowSession().profile;
    RunCommandLineTransfer(session, &w, g_command_line, sizeof g_command_line);
    w.Close();
}

// The folder the command line links to, shown in the window logged in there.
void OpenStartupFolder(gui::Window& w) {
    const TransferRequest request = ParseTransferRequest(g_command_line);
    LoadUrlProfile(WindowSession().profile, request);
    std::snprintf(WindowSession().profile.remote_dir, sizeof WindowSession().profile.remote_dir, "%s",
                  request.remote_path.c_str());
    ConnectLiveProfile(w);
}

void ReadSettingsAndProfile(const std::string& command_line) {
    std::strncpy(g_command_line, command_line.c_str(), sizeof g_command_line - 1);
    g_command_line[sizeof g_command_line - 1] = '\0';
    // A transfer run from a script without a display must not wait in a
    // notice about the -i file or in the e-mail prompt, where nobody can
    // answer. Whether the command line names a transfer shows only once the
    // options are off it, so the notice is held back without a display.
    const bool no_display = !RealDisplayPresent();
    g_options.unattended = no_display;
    char* rest = LoadProgramOptions(WindowSession().profile, g_command_line);
    if (rest == nullptr)
        g_command_line[0] = '\0';
    else if (rest != g_command_line)
        std::memmove(g_command_line, rest, std::strlen(rest) + 1);
    g_options.unattended = no_display && NamesCommandLineTransfer(g_command_line);
    // Before any window: an anonymous profile may ask for the e-mail address.
    LoadSessionProfile(WindowSession().profile);
}

WindowPlacement ReadPlacement() {
    WindowPlacement placement = ParseWindowPlacement(ReadConfigString("LOC", "", 80).c_str(),
                                                     DefaultPlacement(gui::GetPlatform().WorkArea()));
    // Stored splitters belong to the stored size, which the first pass
    // lays out; from there they follow the window.
    g_layout.split_x = placement.split_x;
    g_layout.split_x_width = 0;
    g_layout.split_y = placement.split_y;
    return placement;
}

void WriteBanner() {
    LogFormat("WINSOCK.DLL: %s", kSocketLayerDescription);
    LogFormat("%s %s, %s", kProgramName, kVersionString, kBannerLine);
}

}  // namespace

std::string JoinArguments(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

int RunTarnwick(Session& session, const std::string& command_line, bool minimized) {
    const WindowSessionScope window_session(session);
    gui::Platform& platform = gui::GetPlatform();
    net::SetBlockingHook(BlockingHook);
    InstallReports(&g_window_seam);
    InstallQuestions(&g_window_seam);

    ReadSettingsAndProfile(command_line);
    WindowPlacement placement = ReadPlacement();

    gui::Window* w = platform.CreateMainWindow(
        WndProc, kProgramName, gui::Rect{placement.left, placement.top, placement.width, placement.height});
    if (w == nullptr) {
        platform.MessageBox("Window creation failed", "", gui::kMbOk | gui::kMbIconExclamation);
        return 2;
    }

    const bool open_folder = OpensFolder();
    const bool command_line_mode = !open_folder && NamesCommandLineTransfer(g_command_line);
    ShowToolkitMessages(!command_line_mode);
    if (command_line_mode || minimized) {
        w->ShowWindow(gui::ShowState::Minimized);
        WriteBanner();
    } else {
        WriteBanner();
        const bool maximize = ReadConfigString("MAXIMIZE", "", 2) == "1";
        w->ShowWindow(maximize ? gui::ShowState::Maximized : gui::ShowState::Normal);
        // A window frame makes the first size report differ from the outer
        // size recorded at creation, and so lays the window out once; here
        // the two can be equal, so that first pass is made now.
        ApplyLayout(*w);
    }

    g_startup_directory = CurrentDirectory();
    // Run once the message loop takes over, as the connect dialog is.
    if (command_line_mode)
        platform.PostToUiThread([w] { RunStartupTransfer(*w); }, 0);
    else if (open_folder)
        platform.PostToUiThread([w] { OpenStartupFolder(*w); }, 0);
    else if (g_options.autostart)
        platform.PostCommand(kIdConnect, 0);
    gui::SetAcceleratorHook(AcceleratorCommand);

    const int code = platform.RunMessageLoop();
    ShutDown();
    // A script learns from the exit status whether its transfer worked.
    return command_line_mode ? g_command_line_exit_status : code;
}

void ShutDown() {
    gui::SetAcceleratorHook(nullptr);
    StopTransferWorker();
    CloseSessionSockets();
    ReleaseFonts();
    InstallReports(nullptr);
    InstallQuestions(nullptr);
}
