/*
 * Stands in for the user and the screen by answering from queued scripts and answers and recording
 * the calls made. Two locks divide the work: ui_ is held while dialog, window and timer handlers
 * run, and mutex_ guards the queues and records for short moments. Where both are needed, ui_ is
 * taken first. Handlers run without mutex_, which is not recursive, because they may call back
 * into methods that lock it.
 */
#include "platform/gui/memory/memory_platform.h"

#include <algorithm>
#include <fstream>

#include "platform/gui/codes.h"

namespace gui::memory {

void MemoryPlatform::ScriptDialog(const std::string& name, DialogScript script) {
    std::lock_guard lock(mutex_);
    scripts_[name].push_back(std::move(script));
}

void MemoryPlatform::AnswerMessageBox(int id) {
    std::lock_guard lock(mutex_);
    answers_.push_back(id);
}

std::vector<MessageBoxCall> MemoryPlatform::MessageBoxes() const {
    std::lock_guard lock(mutex_);
    return boxes_;
}

int MemoryPlatform::Beeps() const {
    std::lock_guard lock(mutex_);
    return beeps_;
}

std::vector<std::pair<int, int>> MemoryPlatform::PostedCommands() const {
    std::lock_guard lock(mutex_);
    return posted_;
}

// Takes one command at a time and unlocks before sending, so a handler may post more; those are
// delivered in the same call. Delivered commands no longer appear in PostedCommands.
void MemoryPlatform::DispatchPosted() {
    for (;;) {
        std::pair<int, int> c;
        {
            std::lock_guard lock(mutex_);
            if (posted_.empty()) return;
            c = posted_.front();
            posted_.erase(posted_.begin());
        }
        SendCommand(c.first, c.second);
    }
}

std::vector<HelpCall> MemoryPlatform::HelpCalls() const {
    std::lock_guard lock(mutex_);
    return help_;
}

std::vector<std::string> MemoryPlatform::OpenedDialogs() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

std::vector<std::string> MemoryPlatform::ViewedFiles() const {
    std::lock_guard lock(mutex_);
    return viewed_;
}

std::vector<std::string> MemoryPlatform::ViewedTitles() const {
    std::lock_guard lock(mutex_);
    return viewed_titles_;
}

// The platform keeps ownership; the pointer is good until DestroyModeless. Among several of one
// name, the one opened first is found.
MemoryDialog* MemoryPlatform::Modeless(std::string_view name) {
    std::lock_guard lock(mutex_);
    for (auto& d : modeless_)
        if (name == d->Template().name) return d.get();
    return nullptr;
}

int MemoryPlatform::TextWidth(const FontSpec&, std::string_view text) const {
    return static_cast<int>(text.size()) * units_.u;
}

Window* MemoryPlatform::CreateMainWindow(WindowProc proc, std::string_view caption, Rect outer) {
    std::lock_guard ui(ui_);
    // Stored before Create is sent, so the handler can already reach the window through
    // MainWindow.
    main_ = std::make_unique<MemoryWindow>(proc, caption, outer);
    main_->Send({EventKind::Create});
    return main_.get();
}

void MemoryPlatform::PostCommand(int id, int code) {
    std::lock_guard lock(mutex_);
    posted_.push_back({id, code});
}

void MemoryPlatform::SendCommand(int id, int code) {
    std::lock_guard ui(ui_);
    // Without a main window the command is dropped.
    if (!main_) return;
    WindowEvent e{EventKind::Command};
    e.id = id;
    e.code = code;
    main_->Send(e);
}

// Runs the whole life of the dialog before returning: Init, script, cancel if still open, Destroy.
// The result is -1 when there is no such template or when even cancelling does not end the dialog.
int MemoryPlatform::RunModal(std::string_view name, DialogProc proc, void* param) {
    std::lock_guard ui(ui_);
    const DialogTemplate* t = FindDialogTemplate(name);
    if (!t) return -1;
    DialogScript script;
    {
        std::lock_guard lock(mutex_);
        opened_.push_back(std::string(name));
        auto it = scripts_.find(std::string(name));
        if (it != scripts_.end() && !it->second.empty()) {
            // Taken off the queue before the dialog opens, so a nested run of the same name gets
            // the next script.
            script = std::move(it->second.front());
            it->second.pop_front();
        }
    }
    MemoryDialog dlg(*t, proc, param, units_);
    dlg.Open();
    // Init may already have ended the dialog; the script is then used up without running.
    if (script && !dlg.Ended()) script(dlg);
    if (!dlg.Ended()) dlg.Click(kIdCancel);
    if (!dlg.Ended()) return -1;
    DialogMessage destroy{DialogMsg::Destroy};
    if (proc) proc(dlg, destroy);
    return dlg.EndValue();
}

Dialog* MemoryPlatform::CreateModeless(std::string_view name, DialogProc proc, void* param) {
    std::lock_guard ui(ui_);
    const DialogTemplate* t = FindDialogTemplate(name);
    if (!t) return nullptr;
    auto dlg = std::make_unique<MemoryDialog>(*t, proc, param, units_);
    MemoryDialog* raw = dlg.get();
    {
        std::lock_guard lock(mutex_);
        opened_.push_back(std::string(name));
        // Listed before Init goes out, so the handler can find the dialog by name. Moving the
        // unique_ptr does not move the dialog, so raw stays valid.
        modeless_.push_back(std::move(dlg));
    }
    raw->Open();
    return raw;
}

void MemoryPlatform::DestroyModeless(Dialog* dlg) {
    std::lock_guard ui(ui_);
    std::unique_ptr<MemoryDialog> gone;
    {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(modeless_.begin(), modeless_.end(), [&](auto& d) { return d.get() == dlg; });
        if (it == modeless_.end()) return;
        // Leaves the list before Destroy is delivered, so a repeated call from the handler finds
        // nothing and returns. The dialog itself is freed when gone goes out of scope.
        gone = std::move(*it);
        modeless_.erase(it);
    }
    DialogMessage destroy{DialogMsg::Destroy};
    gone->Deliver(destroy);
}

int MemoryPlatform::MessageBox(std::string_view text, std::string_view title, unsigned flags) {
    std::lock_guard lock(mutex_);
    boxes_.push_back({std::string(text), std::string(title), flags});
    // A queued answer is returned as it is, without checking that the box has such a button.
    if (!answers_.empty()) {
        int a = answers_.front();
        answers_.pop_front();
        return a;
    }
    // Only the low four bits choose the answer, so 0x34 is treated like 0x4.
    switch (flags & 0xF) {
    case kMbYesNo:
    case kMbYesNoCancel: return kIdYes;
    case kMbAbortRetryIgnore: return kIdAbort;
    case kMbRetryCancel: return kIdRetry;
    default: return kIdOk;
    }
}

void MemoryPlatform::Beep() {
    std::lock_guard lock(mutex_);
    ++beeps_;
}

bool MemoryPlatform::ChooseFont(FontSpec& font) {
    std::lock_guard lock(mutex_);
    // The choice is not used up and serves later calls too. Without one, the call counts as
    // cancelled and font is unchanged; OpenFileDialog works the same way.
    if (!font_choice_) return false;
    font = *font_choice_;
    return true;
}

bool MemoryPlatform::OpenFileDialog(std::string_view, std::string_view, const std::vector<FileFilter>&,
                                    std::string& path) {
    std::lock_guard lock(mutex_);
    if (!file_choice_) return false;
    path = *file_choice_;
    return true;
}

void MemoryPlatform::ShowHelpTopic(const std::string& file, int topic) {
    std::lock_guard lock(mutex_);
    help_.push_back({file, topic});
}

void MemoryPlatform::CloseHelp() {
    std::lock_guard lock(mutex_);
    help_.push_back({"", -1});
}

bool MemoryPlatform::ViewTextFile(const std::string& path, std::string_view title) {
    // Opened only to see that it can be read; a file that fails is not recorded.
    std::ifstream in(path);
    if (!in) return false;
    std::lock_guard lock(mutex_);
    viewed_.push_back(path);
    viewed_titles_.emplace_back(title);
    return true;
}

// Runs fn on the calling thread. Threads take turns through ui_, and as it is recursive, fn may
// make further UI calls.
void MemoryPlatform::RunOnUiThread(const std::function<void()>& fn) {
    std::lock_guard ui(ui_);
    fn();
}

void MemoryPlatform::PostToUiThread(std::function<void()> fn, int) {
    std::lock_guard ui(ui_);
    fn();
}

int MemoryPlatform::SetTimer(int interval_ms, std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    const int id = ++last_timer_id_;
    // First due one interval from now on the timer clock: at 100 with an interval of 50, that is
    // 150.
    timers_[id] = Timer{interval_ms, timer_clock_ms_ + interval_ms, std::move(fn)};
    return id;
}

void MemoryPlatform::KillTimer(int id) {
    std::lock_guard lock(mutex_);
    timers_.erase(id);
}

// A 10 ms timer set at 0 runs at 10 and 20 during AdvanceTimers(25); the clock then stands at 25
// and the timer is next due at 30.
void MemoryPlatform::AdvanceTimers(int ms) {
    std::lock_guard ui(ui_);
    int64_t end = 0;
    {
        std::lock_guard lock(mutex_);
        end = timer_clock_ms_ + ms;
    }
    for (;;) {
        std::function<void()> fn;
        {
            std::lock_guard lock(mutex_);
            auto next = timers_.end();
            // The strict comparison over ascending ids lets the timer set first go first when two
            // are due together.
            for (auto it = timers_.begin(); it != timers_.end(); ++it)
                if (it->second.due_ms <= end && (next == timers_.end() || it->second.due_ms < next->second.due_ms))
                    next = it;
            if (next == timers_.end()) {
                timer_clock_ms_ = end;
                return;
            }
            // The clock stops at the due time, so a timer started by the handler counts from there
            // and may still run in this call.
            timer_clock_ms_ = next->second.due_ms;
            // At least 1 ms is added, or a timer with interval 0 would stay due and the loop would
            // not end.
            next->second.due_ms += std::max(next->second.interval_ms, 1);
            // Copied, so the function survives if the handler kills its own timer.
            fn = next->second.fn;
        }
        // Unlocked: the handler may stop or start timers.
        fn();
    }
}

size_t MemoryPlatform::RunningTimers() const {
    std::lock_guard lock(mutex_);
    return timers_.size();
}

// Does not wait: it delivers what is posted and returns the code given to Quit, or 0 if there was
// none. Timers do not run here.
int MemoryPlatform::RunMessageLoop() {
    DispatchPosted();
    std::lock_guard lock(mutex_);
    return quit_code_ < 0 ? 0 : quit_code_;
}

void MemoryPlatform::Quit(int code) {
    std::lock_guard lock(mutex_);
    quit_code_ = code;
}

}  // namespace gui::memory
