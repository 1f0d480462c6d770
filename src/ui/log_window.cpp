#include "ui/log_window.h"

#include <cstdio>

#include "common/message_log.h"
#include "platform/gui/platform.h"
#include "session/session.h"
#include "ui/ftp_menu.h"
#include "ui/prompts.h"
#include "ui/window_session.h"

namespace {

LogWindowFactory g_factory;
std::unique_ptr<LogWindowView> g_view;

// Each message followed by CR LF, as one text: the window lays out and
// scrolls once for many messages.
std::string Lines(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) {
        all += text;
        all += "\r\n";
    }
    return all;
}

class LogWindowText : public LogWindowOutlet {
public:
    void AppendMessages(const std::vector<std::string>& texts) override {
        if (g_view) g_view->AppendText(Lines(texts));
    }
};

LogWindowText g_outlet;

// The name last given to the save prompt, offered again there: what
// another prompt was last answered with is no file name.
char g_log_file_name[80] = "";

// At the main window's left edge, 40 pixels below its top, as wide as it
// and half as high.
gui::Rect LogWindowPlace() {
    gui::Window* main = gui::GetPlatform().MainWindow();
    if (!main) return gui::Rect{0, 40, 500, 220};
    gui::Rect r = main->WindowRect();
    return gui::Rect{r.x, r.y + 40, r.width, r.height / 2};
}

}  // namespace

void SetLogWindowFactory(LogWindowFactory factory) {
    g_factory = std::move(factory);
    SetLogWindowProcs(StatusWndProc, LogWindowCursor);
}

bool LogWindowOpen() { return g_view != nullptr; }

void ShowLogWindow() {
    if (g_view) {
        g_view->Raise();
        return;
    }
    if (!g_factory) return;
    g_view = g_factory("Message Log", LogWindowPlace());
    if (!g_view) return;
    // The messages still waiting to be shown come with the next show, after
    // these, so that none is there twice.
    g_view->AppendText(Lines(ShownMessageLines()));
    g_view->SelectAllText();
    g_view->Show();
    SetLogWindowOutlet(&g_outlet);
}

void CloseLogWindow() {
    SetLogWindowOutlet(nullptr);
    g_view.reset();
}

void SaveLog() {
    if (PromptLine(g_log_file_name, sizeof g_log_file_name, "Enter name for log file:") != 1) return;
    std::FILE* f = std::fopen(g_log_file_name, "w");
    if (!f) return;
    const int count = MessageCount();
    for (int n = 0; n < count; ++n) std::fprintf(f, "%s\n", MessageLine(n).c_str());
    std::fclose(f);
}

void StatusWndProc(const LogWindowEvent& e) {
    switch (e.kind) {
    case LogWindowEventKind::Command:
        if (e.id == kIdLogClose)
            CloseLogWindow();
        else if (e.id == kIdLogSave)
            SaveLog();
        break;
    case LogWindowEventKind::Close: CloseLogWindow(); break;
    case LogWindowEventKind::TextMenu:
        if (gui::Window* main = gui::GetPlatform().MainWindow()) ShowFtpMenu(*main, e.screen);
        break;
    }
}

gui::Cursor LogWindowCursor() { return WindowSession().state.busy ? gui::Cursor::Wait : gui::Cursor::Arrow; }
