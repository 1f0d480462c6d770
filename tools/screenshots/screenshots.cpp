// Renders the main window in its layouts and every registered dialog to PNG
// files in the folder given on the command line.

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include <cstdlib>

#include "app/window_placement.h"
#include "common/program_options.h"
#include "config/options_dialog.h"
#include "config/program_options_dialog.h"
#include "config/session_options_dialog.h"
#include "listing/dir_list.h"
#include "listing/local_lists.h"
#include "session/announced_size.h"
#include "session/login.h"
#include "platform/gui/qt/qt_dialog.h"
#include "platform/gui/qt/qt_platform.h"
#include "session/session.h"
#include "ui/connect_command.h"
#include "ui/about_box.h"
#include "ui/control_table.h"
#include "ui/fonts.h"
#include "ui/layout.h"
#include "ui/main_window.h"
#include "ui/panels.h"
#include "ui/update_buttons.h"
#include "ui/status_dialog.h"
#include "ui/window_session.h"

namespace {

bool Save(QWidget* w, const QString& path) {
    bool ok = w->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// Fills the lists so the picture shows the window in use.
void SampleContent(gui::Window& w) {
    const char* dirs[] = {"..", "docs", "src", "tools"};
    const char* files[] = {"readme.txt", "notes.md", "build.sh", "logo.png", "data.csv"};
    for (int id : {kIdLocalDirs, kIdRemoteDirs})
        for (const char* d : dirs) w.List(id)->AddString(d);
    for (int id : {kIdLocalFiles, kIdRemoteFiles})
        for (const char* f : files) w.List(id)->AddString(f);
    w.List(kIdLocalPath)->AddString("/home/user");
    w.SetText(kIdLocalPath, "/home/user");
    w.SetText(kKeyMessageLine1, "220 ftp.example.org FTP server ready.");
    w.SetText(kKeyMessageLine2, "Connected to ftp.example.org");
    w.SetCheck(kIdBinary, true);
}

// The options dialogs only call on the window when a button is pressed,
// which no picture does.
struct NoWindow : OptionsWindow {
    Session& Connection() override { return WindowSession(); }
    gui::Point Splitters() const override { return {}; }
    void ChooseListFont(gui::Dialog&) override {}
    void Relayout() override {}
    void RecreateRemoteFileList() override {}
    void ParseListingAgain() override {}
};

// Dialogs shown as their procedures fill them; the others as templates.
gui::DialogProc ProcedureFor(std::string_view name) {
    if (name == "DLG_ABOUT") return TW_AboutMsgProc;
    if (name == "DLG_OPTIONS") return TW_OptionsMsgProc;
    if (name == "DLG_PROG_OPTIONS") return TW_ProgOptionsMsgProc;
    if (name == "DLG_SES_OPTIONS") return TW_SesOptionsMsgProc;
    return nullptr;
}

// The main window connected to a server on loopback (the demo's), at the
// size a first start opens it on this screen, with sizes and dates shown:
// the lists as the program fills them, the local folder and the server's
// top directory as it listed it.
bool ConnectedShot(gui::qt::QtPlatform& platform, const QString& out, int port, const char* user,
                   const char* password, const char* local_dir) {
    if (::chdir(local_dir) != 0) return false;
    g_options.layout = false;
    g_options.bontop = false;
    g_options.longdir = true;
    g_layout = MainLayout{};
    const WindowPlacement first = DefaultPlacement(platform.WorkArea());
    gui::Window* w = platform.CreateMainWindow(WndProc, "Tarnwick", {first.left, first.top, first.width, first.height});
    w->ShowWindow(gui::ShowState::Normal);
    platform.MainQtWindow()->resize(first.width, first.height);
    QApplication::processEvents();
    ApplyLayout(*w);

    Session& session = WindowSession();
    SessionProfile& live = session.profile;
    live = SessionProfile{};
    std::snprintf(live.host, sizeof live.host, "127.0.0.1");
    std::snprintf(live.user, sizeof live.user, "%s", user);
    std::snprintf(live.password, sizeof live.password, "%s", password);
    live.port = port;
    session.state.ctrl_skt = LoginWithRetries(session, live);
    if (session.state.ctrl_skt == -1) return false;
    w->SetText(kIdConnect, kCloseLabel);
    const Panels panels = MainPanels(*w);
    FillLocalLists(panels.local);
    DoDirList(session, panels.remote, true);
    UpdateButtons(*w);
    QApplication::processEvents();
    bool ok = Save(platform.MainQtWindow(), out + "/main_window_connected.png");
    CloseSessionSockets();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarnwick-screenshots <folder> [port user password local-folder]\n");
        return 2;
    }
    QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    gui::qt::QtPlatform platform;
    gui::SetPlatform(&platform);
    gui::SetColourProc(ControlColour);
    Session session;
    const WindowSessionScope window_session(session);
    bool ok = true;

    struct Shot {
        const char* name;
        bool layout, bontop;
        int width, height;
    };
    const Shot shots[] = {
        {"main_window", false, false, 640, 480},
        {"main_window_stacked", true, false, 640, 480},
        {"main_window_buttons_on_top", false, true, 640, 480},
        {"main_window_small", false, false, 420, 300},
    };
    for (const Shot& s : shots) {
        g_options.layout = s.layout;
        g_options.bontop = s.bontop;
        g_layout = MainLayout{};
        gui::Window* w = platform.CreateMainWindow(WndProc, "Tarnwick", {10, 10, s.width, s.height});
        SampleContent(*w);
        w->ShowWindow(gui::ShowState::Normal);
        platform.MainQtWindow()->resize(s.width, s.height);
        QApplication::processEvents();
        // The first sizing reports the size recorded at creation, so it
        // makes no pass; show the window as every later pass leaves it,
        // with the transfer buttons relabelled.
        ApplyLayout(*w);
        QApplication::processEvents();
        ok &= Save(platform.MainQtWindow(), out + "/" + s.name + ".png");
    }

    if (argc >= 6) {
        const bool connected = ConnectedShot(platform, out, std::atoi(argv[2]), argv[3], argv[4], argv[5]);
        if (!connected) std::printf("FAILED %s\n", qPrintable(out + "/main_window_connected.png"));
        ok &= connected;
    }

    NoWindow no_window;
    for (const gui::DialogTemplate* t : gui::AllDialogTemplates()) {
        gui::qt::QtDialog dlg(*t, ProcedureFor(t->name), &no_window, platform.DialogBaseUnits(), nullptr,
                              false);
        dlg.Open();
        dlg.show();
        QApplication::processEvents();
        ok &= Save(&dlg, out + "/" + QString::fromUtf8(t->name).toLower() + ".png");
    }
    // The server certificate question, filled in as for a self-signed one.
    if (const gui::DialogTemplate* t = gui::FindDialogTemplate("DLG_CERTIFICATE")) {
        gui::qt::QtDialog dlg(*t, nullptr, nullptr, platform.DialogBaseUnits(), nullptr, false);
        dlg.SetText(5010, "The certificate of ftp.example.org does not verify: self-signed certificate");
        dlg.SetText(5011, "CN=ftp.example.org,O=Example");
        dlg.SetText(5012, "CN=ftp.example.org,O=Example");
        dlg.SetText(5013, "Dec 22 07:00:00 2026 GMT to Dec 22 07:00:00 2027 GMT");
        dlg.SetText(5014,
                    "3F:0A:9C:21:77:E4:5B:D2:10:8E:6F:41:C3:2D:99:AB:"
                    "05:7E:E1:64:B8:2A:F3:4C:90:1D:66:C7:38:5E:A2:0B");
        dlg.show();
        QApplication::processEvents();
        ok &= Save(&dlg, out + "/dlg_certificate_filled.png");
    }
    // The transfer status of the second of five downloads, its size known
    // and its bar drawn.
    SetStatusFromReply(WindowSession(),
                       "150 Opening BINARY mode data connection for big.iso (100000 bytes).");
    OpenStatusDialog(WindowSession(), {2, 5, 0});
    SetStatusProgress("40000 : 48.80 Kbps : 0:05 : 0:07", 40000);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "DLG_ABORT" && w->isVisible()) {
            QApplication::processEvents();
            ok &= Save(w, out + "/dlg_abort_progress.png");
        }
    CloseStatusDialog();
    gui::SetPlatform(nullptr);
    return ok ? 0 : 1;
}
