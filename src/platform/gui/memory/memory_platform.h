#pragma once
// The platform in memory, for tests: thread-safe, inspectable (message
// boxes, beeps, posted commands, help calls are recorded) and scriptable
// (what a dialog's user does, what a message box answers).

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/gui/memory/memory_dialog.h"
#include "platform/gui/memory/memory_window.h"
#include "platform/gui/platform.h"

namespace gui::memory {

struct MessageBoxCall {
    std::string text, title;
    unsigned flags;
};

struct HelpCall {
    std::string file;
    int topic;  // -1 = CloseHelp
};

class MemoryPlatform : public Platform {
public:
    using DialogScript = std::function<void(MemoryDialog&)>;

    // The next modal run of that dialog opens, gets Init, then runs the
    // script. Scripts queue per name. A dialog without a script, or whose
    // script leaves it open, gets Command kIdCancel.
    void ScriptDialog(const std::string& name, DialogScript script);
    // Answers for the next message boxes, in order; then the first button.
    void AnswerMessageBox(int id);
    void SetFontChoice(std::optional<FontSpec> f) { font_choice_ = f; }
    void SetFileChoice(std::optional<std::string> path) { file_choice_ = path; }
    void SetScreen(Rect screen, Rect work_area) {
        screen_ = screen;
        work_area_ = work_area;
    }

    std::vector<MessageBoxCall> MessageBoxes() const;
    int Beeps() const;
    std::vector<std::pair<int, int>> PostedCommands() const;
    // Delivers the posted commands to the main window, oldest first.
    void DispatchPosted();
    std::vector<HelpCall> HelpCalls() const;
    std::vector<std::string> OpenedDialogs() const;
    std::vector<std::string> ViewedFiles() const;
    // The titles the viewed files were shown under, in the same order.
    std::vector<std::string> ViewedTitles() const;
    MemoryWindow* Main() { return main_.get(); }
    // The open modeless dialog of that name, or nullptr.
    MemoryDialog* Modeless(std::string_view name);

    BaseUnits DialogBaseUnits() const override { return units_; }
    Rect ScreenRect() const override { return screen_; }
    Rect WorkArea() const override { return work_area_; }
    int LogPixelsY() const override { return 96; }
    int TextWidth(const FontSpec& font, std::string_view text) const override;
    Window* CreateMainWindow(WindowProc proc, std::string_view caption, Rect outer) override;
    Window* MainWindow() override { return main_.get(); }
    void PostCommand(int id, int code) override;
    void SendCommand(int id, int code) override;
    int RunModal(std::string_view name, DialogProc proc, void* param) override;
    Dialog* CreateModeless(std::string_view name, DialogProc proc, void* param) override;
    void DestroyModeless(Dialog* dlg) override;
    int MessageBox(std::string_view text, std::string_view title, unsigned flags) override;
    void Beep() override;
    bool ChooseFont(FontSpec& font) override;
    bool OpenFileDialog(std::string_view title, std::string_view folder,
                        const std::vector<FileFilter>& filters, std::string& path) override;
    void ShowHelpTopic(const std::string& file, int topic) override;
    void CloseHelp() override;
    bool ViewTextFile(const std::string& path, std::string_view title) override;
    void PumpEvents() override {}
    bool IsUiThread() const override { return true; }
    void RunOnUiThread(const std::function<void()>& fn) override;
    // Runs fn at once, whatever the delay: tests see its effect on return.
    void PostToUiThread(std::function<void()> fn, int delay_ms) override;
    // Timers run on a clock of their own that only AdvanceTimers moves, so
    // a test decides when time passes, however loaded the machine.
    int SetTimer(int interval_ms, std::function<void()> fn) override;
    void KillTimer(int id) override;
    // Moves that clock on by ms, running every timer that falls due on the
    // way, earliest first, on the calling thread.
    void AdvanceTimers(int ms);
    size_t RunningTimers() const;
    int FrameIntervalMs() const override { return 16; }
    int RunMessageLoop() override;
    void Quit(int code) override;

private:
    mutable std::mutex mutex_;
    // Serialises UI work from several threads, as one UI thread would.
    std::recursive_mutex ui_;
    BaseUnits units_{8, 16};
    Rect screen_{0, 0, 1024, 768};
    Rect work_area_{0, 0, 1024, 768};
    std::unique_ptr<MemoryWindow> main_;
    std::map<std::string, std::deque<DialogScript>> scripts_;
    std::deque<int> answers_;
    std::vector<MessageBoxCall> boxes_;
    int beeps_ = 0;
    std::vector<std::pair<int, int>> posted_;
    std::vector<HelpCall> help_;
    std::vector<std::string> opened_;
    std::vector<std::string> viewed_;
    std::vector<std::string> viewed_titles_;
    std::vector<std::unique_ptr<MemoryDialog>> modeless_;
    std::optional<FontSpec> font_choice_;
    std::optional<std::string> file_choice_;
    int quit_code_ = -1;
    struct Timer {
        int interval_ms;
        int64_t due_ms;
        std::function<void()> fn;
    };
    std::map<int, Timer> timers_;
    int64_t timer_clock_ms_ = 0;
    int last_timer_id_ = 0;
};

}  // namespace gui::memory
