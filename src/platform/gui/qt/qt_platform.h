/*
 * Holds the state behind the user-interface calls: the main window, the help window, the timers
 * and two event filters that watch the whole application. The base units and the frame interval
 * are measured once in the constructor, so a worker can read them without waiting for the UI
 * thread.
 */
#pragma once
// The user-interface platform on Qt 6 Widgets. Made after the
// QApplication, on its thread.

#include <QPointer>
#include <QTimer>
#include <chrono>
#include <map>
#include <memory>

#include "platform/gui/platform.h"
#include "platform/gui/qt/qt_accelerators.h"
#include "platform/gui/qt/qt_held_keys.h"
#include "platform/gui/qt/qt_window.h"

namespace gui::qt {

class HelpWindow;

class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    BaseUnits DialogBaseUnits() const override { return units_; }
    Rect ScreenRect() const override;
    Rect WorkArea() const override;
    int LogPixelsY() const override;
    int TextWidth(const FontSpec& font, std::string_view text) const override;
    Window* CreateMainWindow(WindowProc proc, std::string_view caption, Rect outer) override;
    // Null until CreateMainWindow has run; the platform keeps ownership.
    Window* MainWindow() override { return main_.get(); }
    QtWindow* MainQtWindow() { return main_.get(); }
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
    void PumpEvents() override;
    bool IsUiThread() const override;
    void RunOnUiThread(const std::function<void()>& fn) override;
    void PostToUiThread(std::function<void()> fn, int delay_ms) override;
    int SetTimer(int interval_ms, std::function<void()> fn) override;
    void KillTimer(int id) override;
    int FrameIntervalMs() const override { return frame_ms_; }
    int RunMessageLoop() override;
    void Quit(int code) override;

private:
    // The parent for dialogs: the main window while visible, otherwise null.
    QWidget* Owner() const;

    BaseUnits units_;
    int frame_ms_;
    // Members are destroyed in reverse order, so main_ goes before the two filters that its events
    // pass through.
    AcceleratorFilter accelerators_;
    HeldKeyFilter held_keys_;
    std::unique_ptr<QtWindow> main_;
    // Becomes null by itself when the help window is deleted; the destructor deletes one that is
    // left.
    QPointer<HelpWindow> help_;
    // When PumpEvents last handled events; calls less than 5 ms later return at once.
    std::chrono::steady_clock::time_point last_pump_{};
    // Used on the UI thread only.
    std::map<int, QPointer<QTimer>> timers_;
    // Raised before use, so SetTimer does not hand out 0.
    int last_timer_id_ = 0;
};

}  // namespace gui::qt
