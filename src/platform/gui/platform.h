#pragma once
// The user-interface services: one Platform set at start-up (Qt in the
// program, memory in tests). Every call is safe from any thread; off the UI
// thread it is carried out on the UI thread before it returns.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/dialog.h"
#include "platform/gui/window.h"

namespace gui {

struct FileFilter {
    std::string description;        // "Text files"
    std::string patterns;           // "*.txt;*.log"
    bool executables_only = false;  // and of those, only files one may run
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual BaseUnits DialogBaseUnits() const = 0;
    virtual Rect ScreenRect() const = 0;
    // The part of the screen that windows may use: without the panels and
    // docks of the desktop.
    virtual Rect WorkArea() const = 0;
    virtual int LogPixelsY() const = 0;
    virtual int TextWidth(const FontSpec& font, std::string_view text) const = 0;

    // The main window; Create is delivered to proc before this returns.
    virtual Window* CreateMainWindow(WindowProc proc, std::string_view caption, Rect outer) = 0;
    virtual Window* MainWindow() = 0;
    // Sets the next Command event of the main window in the queue.
    virtual void PostCommand(int id, int code) = 0;
    // Delivers it at once (on the UI thread) and returns when handled.
    virtual void SendCommand(int id, int code) = 0;

    // Runs the dialog named by its template until the procedure ends it;
    // returns the end value, or -1 when it could not be created.
    virtual int RunModal(std::string_view name, DialogProc proc, void* param) = 0;
    // A modeless dialog; nullptr when it could not be created.
    virtual Dialog* CreateModeless(std::string_view name, DialogProc proc, void* param) = 0;
    virtual void DestroyModeless(Dialog* dlg) = 0;

    // flags: kMb...; returns the chosen kId...
    virtual int MessageBox(std::string_view text, std::string_view title, unsigned flags) = 0;
    virtual void Beep() = 0;
    // Starts from font (Custom); true with font changed when the user chose one.
    virtual bool ChooseFont(FontSpec& font) = 0;
    // True with path set when the user chose a file.
    virtual bool OpenFileDialog(std::string_view title, std::string_view folder,
                                const std::vector<FileFilter>& filters, std::string& path) = 0;

    // The help viewer on an HTML file, at the anchor named by the topic
    // number, or at the top for topic 0. CloseHelp ends it.
    virtual void ShowHelpTopic(const std::string& file, int topic) = 0;
    virtual void CloseHelp() = 0;
    // A read-only window showing a text file; false when it cannot be read.
    virtual bool ViewTextFile(const std::string& path, std::string_view title) = 0;

    // The blocking hook of the UI thread: handles what is pending and
    // returns; costs next to nothing when nothing is. Does nothing on
    // other threads.
    virtual void PumpEvents() = 0;
    virtual bool IsUiThread() const = 0;
    // Runs fn on the UI thread and returns when it is done.
    virtual void RunOnUiThread(const std::function<void()>& fn) = 0;
    // Runs fn on the UI thread when it next handles its events, delay_ms
    // from now at the earliest, and returns at once. Calls posted with no
    // delay run in the order they were posted.
    virtual void PostToUiThread(std::function<void()> fn, int delay_ms) = 0;
    // Runs fn on the UI thread every interval_ms until KillTimer is given
    // the id returned (never 0). A call due while fn still runs is skipped.
    virtual int SetTimer(int interval_ms, std::function<void()> fn) = 0;
    // Nothing for an id that is not running; fn may stop its own timer.
    virtual void KillTimer(int id) = 0;
    // How long the screen shows one picture: painting more often than this
    // shows nothing more.
    virtual int FrameIntervalMs() const = 0;

    // The message loop, until Quit; returns Quit's code.
    virtual int RunMessageLoop() = 0;
    virtual void Quit(int code) = 0;
};

Platform& GetPlatform();
void SetPlatform(Platform* p);
bool HasPlatform();

// Runs fn at once on the UI thread; from another thread, posts it there
// (PostToUiThread, no delay) and returns without waiting.
void RunOnUiThreadNoWait(std::function<void()> fn);

}  // namespace gui
