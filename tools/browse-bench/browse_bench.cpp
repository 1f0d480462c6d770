// Times the two panels on large directories with the Qt main window
// (offscreen): the remote ReList command (944) until both remote lists are
// filled, split into its parts, and the local lists filled from a folder.
//
// Usage: browse-bench PORT LOCAL-FOLDER RUNS [ONLY]
// (anonymous login on 127.0.0.1:PORT; prints one line per figure, the
// median over RUNS in milliseconds, then every run). curl fetches the same
// listing in turn with each ReList, for the comparison. ONLY, one of
// "remote-longdir" and "local-longdir", fills just those lists RUNS times
// with LONGDIR on, so that a timer outside can take the whole process.

#include <QApplication>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/message_log.h"
#include "common/program_options.h"
#include "listing/local_lists.h"
#include "listing/parse_listing.h"
#include "listing/remote_directory.h"
#include "platform/gui/qt/qt_platform.h"
#include "session/login.h"
#include "session/session.h"
#include "session/session_temp_files.h"
#include "session/transfer_drivers.h"
#include "ui/connect_command.h"
#include "ui/control_table.h"
#include "ui/fonts.h"
#include "ui/layout.h"
#include "ui/main_window.h"
#include "ui/panels.h"
#include "ui/window_session.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Report(const char* what, std::vector<double> runs) {
    std::vector<double> sorted = runs;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    std::printf("%-44s median %9.1f ms   (runs:", what, median);
    for (double r : runs) std::printf(" %.1f", r);
    std::printf(")\n");
}

std::vector<double> Time(int runs, const std::function<void()>& op) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto t0 = Clock::now();
        op();
        times.push_back(Ms(Clock::now() - t0));
    }
    return times;
}

// The local lists filled from the folder, for each LONGDIR value given.
int TimeLocalLists(gui::Window* w, const char* folder, int runs, std::initializer_list<bool> longdirs) {
    if (::chdir(folder) != 0) {
        std::fprintf(stderr, "browse-bench: cannot change to %s\n", folder);
        return 1;
    }
    for (bool longdir : longdirs) {
        g_options.longdir = longdir;
        FillLocalLists(MainPanels(*w).local);
        std::printf("local: %d files listed%s\n", w->List(kIdLocalFiles)->GetCount(),
                    longdir ? " with LONGDIR" : "");
        Report(longdir ? "FillLocalLists, LONGDIR on" : "FillLocalLists", Time(runs, [&] {
                   FillLocalLists(MainPanels(*w).local);
                   QApplication::processEvents();
               }));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: browse-bench PORT LOCAL-FOLDER RUNS [remote-longdir|local-longdir]\n");
        return 2;
    }
    const std::string only = argc > 4 ? argv[4] : "";
    if (!only.empty() && only != "remote-longdir" && only != "local-longdir") {
        std::fprintf(stderr, "browse-bench: ONLY is remote-longdir or local-longdir\n");
        return 2;
    }
    QApplication app(argc, argv);
    gui::qt::QtPlatform platform;
    gui::SetPlatform(&platform);
    gui::SetColourProc(ControlColour);
    const int runs = std::max(1, std::atoi(argv[3]));
    Session session;
    const WindowSessionScope window_session(session);

    gui::Window* w = platform.CreateMainWindow(WndProc, "Tarnwick", {10, 10, 800, 600});
    w->ShowWindow(gui::ShowState::Normal);
    QApplication::processEvents();
    // Only the figures: no debug lines, as a user normally runs it.
    SetDebugMessages(false);

    if (only == "local-longdir") {
        const int status = TimeLocalLists(w, argv[2], runs, {true});
        gui::SetPlatform(nullptr);
        return status;
    }

    SessionProfile& live = session.profile;
    std::snprintf(live.host, sizeof live.host, "127.0.0.1");
    std::snprintf(live.user, sizeof live.user, "anonymous");
    std::snprintf(live.password, sizeof live.password, "bench@example.org");
    live.port = std::atoi(argv[1]);
    live.passive = true;
    session.state.ctrl_skt = LoginWithRetries(session, live);
    if (session.state.ctrl_skt == -1) {
        std::fprintf(stderr, "browse-bench: login failed\n");
        return 1;
    }
    SetDebugMessages(false);

    const Panels panels = MainPanels(*w);
    const RemoteLists remote{w->List(kIdRemoteDirs), w->List(kIdRemoteFiles), panels.remote.dialog_unit_x};
    auto parse_and_fill = [&] {
        ParseListing(session, session.listing_file.c_str(), remote, session.listing);
        QApplication::processEvents();
    };
    auto relist = [&] {
        platform.SendCommand(944, 0);
        QApplication::processEvents();
    };

    // The first listing is the connect's; the timed ones are ReList.
    relist();
    const int files = w->List(kIdRemoteFiles)->GetCount();
    const int dirs = w->List(kIdRemoteDirs)->GetCount();
    std::printf("remote: %d files, %d directories listed\n", files, dirs);
    if (only == "remote-longdir") {
        g_options.longdir = true;
        Report("parsing and filling both lists, LONGDIR on", Time(runs, parse_and_fill));
        CloseSessionSockets();
        gui::SetPlatform(nullptr);
        return 0;
    }

    // curl and the ReList take turns, so that both meet the same load.
    const std::string curl =
        "curl -sS -o /dev/null -X 'LIST -rtaFl' ftp://127.0.0.1:" + std::string(argv[1]) + "/";
    std::vector<double> curl_runs, relist_runs;
    if (std::system(curl.c_str()) != 0) std::fprintf(stderr, "browse-bench: curl failed\n");
    for (int i = 0; i < runs; ++i) {
        curl_runs.push_back(Time(1, [&] {
            if (std::system(curl.c_str()) != 0) std::fprintf(stderr, "browse-bench: curl failed\n");
        })[0]);
        relist_runs.push_back(Time(1, relist)[0]);
    }
    Report("curl LIST -rtaFl to /dev/null (with login)", curl_runs);
    Report("remote ReList (944), both lists filled", relist_runs);
    Report("  of which: LIST -rtaFl into the file",
           Time(runs, [&] { ReceiveListing(session, session.state.ctrl_skt, "LIST -rtaFl"); }));
    Report("  of which: parsing and filling both lists", Time(runs, parse_and_fill));
    g_options.longdir = true;
    Report("remote ReList (944), LONGDIR on", Time(runs, relist));
    Report("  of which: parsing and filling, LONGDIR on", Time(runs, parse_and_fill));
    CloseSessionSockets();

    const int status = TimeLocalLists(w, argv[2], runs, {false, true});
    gui::SetPlatform(nullptr);
    return status;
}
