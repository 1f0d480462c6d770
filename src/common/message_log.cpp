#include "common/message_log.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "common/shown_text.h"
#include "platform/gui/platform.h"

namespace {

constexpr size_t kHistoryLines = 60;
constexpr size_t kLineChars = 99;

std::mutex g_history_mutex;
std::deque<std::string> g_history;
int g_view_position = 0;
bool g_debug = false;
// While a refusal is held: the two lines shown in its place, kept apart
// from the history, which may drop them before the user's next command.
bool g_holding = false;
std::string g_held_upper, g_held_lower;

// Taken on the UI thread (or on the logging thread without a platform);
// recursive because an outlet may itself log.
std::recursive_mutex g_outlet_mutex;
MessageAreaOutlet* g_area = nullptr;
LogWindowOutlet* g_log_window = nullptr;

// The messages the outlets have not shown yet, oldest first: added under
// the history lock with the history line, so they keep the history's order.
// Nobody waits for them: the UI thread shows them all at once, at most once
// a frame, as a transfer logs faster than any screen shows.
std::vector<std::string> g_unshown;
bool g_show_posted = false;
std::chrono::steady_clock::time_point g_last_shown{};

void RunOnUiThread(const std::function<void()>& call) {
    if (gui::HasPlatform())
        gui::GetPlatform().RunOnUiThread(call);
    else
        call();
}

std::string LineLocked(int n) {
    if (n < 0 || n >= static_cast<int>(g_history.size())) return "";
    return g_history[static_cast<size_t>(n)];
}

void ShowAround(int lower) {
    std::string upper_text, lower_text;
    {
        std::lock_guard lock(g_history_mutex);
        upper_text = LineLocked(lower - 1);
        lower_text = LineLocked(lower);
    }
    std::lock_guard lock(g_outlet_mutex);
    if (g_area) g_area->ShowMessageLines(upper_text, lower_text);
}

// The newest two lines, or the held refusal in their place.
void ShowLatest() {
    std::string upper_text, lower_text;
    {
        std::lock_guard lock(g_history_mutex);
        const int newest = static_cast<int>(g_history.size()) - 1;
        upper_text = g_holding ? g_held_upper : LineLocked(newest - 1);
        lower_text = g_holding ? g_held_lower : LineLocked(newest);
    }
    std::lock_guard lock(g_outlet_mutex);
    if (g_area) g_area->ShowMessageLines(upper_text, lower_text);
}

// On the UI thread: the log window gets every waiting message, and the
// message area the newest two (or the held refusal), so an older pair is
// never left on screen.
void ShowUnshown() {
    std::vector<std::string> batch;
    {
        std::lock_guard lock(g_history_mutex);
        batch.swap(g_unshown);
        g_show_posted = false;
        g_last_shown = std::chrono::steady_clock::now();
    }
    if (batch.empty()) return;
    {
        std::lock_guard lock(g_outlet_mutex);
        if (g_log_window) g_log_window->AppendMessages(batch);
    }
    ShowLatest();
}

}  // namespace

void LogMessage(const char* raw) {
    if (!raw) return;
    // Replies and names from the server come here as they arrived.
    const std::string shown = ShownText(raw);
    const char* text = shown.c_str();
    const bool platform = gui::HasPlatform();
    const bool on_ui_thread = !platform || gui::GetPlatform().IsUiThread();
    // Shown here and now, or posted to the UI thread; neither when a show
    // posted before has yet to run, which takes this message too.
    bool show_now = false;
    bool post = false;
    int delay_ms = 0;
    {
        std::lock_guard lock(g_history_mutex);
        if (!g_debug && text[0] == '[') return;
        if (g_history.size() == kHistoryLines) {
            g_history.pop_front();
            // A held view stays on its line as the lines move up.
            if (g_holding && g_view_position > 0) --g_view_position;
        }
        g_history.emplace_back(std::string_view(text).substr(0, kLineChars));
        if (!g_holding) g_view_position = static_cast<int>(g_history.size()) - 1;
        g_unshown.push_back(shown);
        if (!g_show_posted) {
            using namespace std::chrono;
            const auto frame = milliseconds(platform ? gui::GetPlatform().FrameIntervalMs() : 0);
            const auto next = ceil<milliseconds>(g_last_shown + frame - steady_clock::now());
            delay_ms = next.count() > 0 ? static_cast<int>(next.count()) : 0;
            show_now = on_ui_thread && delay_ms == 0;
            post = g_show_posted = !show_now;
        }
    }
    if (show_now) ShowUnshown();
    if (post) gui::GetPlatform().PostToUiThread(ShowUnshown, delay_ms);
}

void LogFormat(const char* format, ...) {
    char buf[256];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (n < 0) return;
    LogMessage(buf);
}

void ScrollMessageArea(int step) {
    int show;
    {
        std::lock_guard lock(g_history_mutex);
        int newest = static_cast<int>(g_history.size()) - 1;
        int pos = g_view_position + step;
        if (pos < 1) {
            g_view_position = 1;
            return;
        }
        if (pos > newest) {
            g_view_position = newest;
            return;
        }
        g_view_position = show = pos;
        // The user looks through the history now, away from a held refusal.
        g_holding = false;
    }
    RunOnUiThread([show] { ShowAround(show); });
}

void HoldRefusalInView(const char* reply) {
    const std::string line = ShownText(reply).substr(0, kLineChars);
    {
        std::lock_guard lock(g_history_mutex);
        // Debug lines may have come after the reply.
        int shown = static_cast<int>(g_history.size()) - 1;
        while (shown >= 0 && g_history[static_cast<size_t>(shown)] != line) --shown;
        if (shown < 0) return;
        g_holding = true;
        g_held_upper = LineLocked(shown - 1);
        g_held_lower = LineLocked(shown);
        g_view_position = shown;
    }
    RunOnUiThread(ShowLatest);
}

void ReleaseRefusal() {
    {
        std::lock_guard lock(g_history_mutex);
        if (!g_holding) return;
        g_holding = false;
        g_view_position = static_cast<int>(g_history.size()) - 1;
    }
    RunOnUiThread(ShowLatest);
}

void SetDebugMessages(bool on) {
    std::lock_guard lock(g_history_mutex);
    g_debug = on;
}

bool DebugMessages() {
    std::lock_guard lock(g_history_mutex);
    return g_debug;
}

int MessageCount() {
    std::lock_guard lock(g_history_mutex);
    return static_cast<int>(g_history.size());
}

std::string MessageLine(int n) {
    std::lock_guard lock(g_history_mutex);
    return LineLocked(n);
}

std::vector<std::string> ShownMessageLines() {
    std::lock_guard lock(g_history_mutex);
    // The waiting messages are the newest lines of the history.
    const size_t shown = g_history.size() > g_unshown.size() ? g_history.size() - g_unshown.size() : 0;
    return {g_history.begin(), g_history.begin() + static_cast<std::ptrdiff_t>(shown)};
}

int MessageViewPosition() {
    std::lock_guard lock(g_history_mutex);
    return g_view_position;
}

void ClearMessageHistory() {
    std::lock_guard lock(g_history_mutex);
    g_history.clear();
    g_unshown.clear();
    g_view_position = 0;
    g_holding = false;
}

void SetMessageAreaOutlet(MessageAreaOutlet* outlet) {
    std::lock_guard lock(g_outlet_mutex);
    g_area = outlet;
}

void SetLogWindowOutlet(LogWindowOutlet* outlet) {
    std::lock_guard lock(g_outlet_mutex);
    g_log_window = outlet;
}
