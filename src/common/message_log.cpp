#include "common/message_log.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>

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

// The worker waits here until the UI thread has shown its message; no lock
// is held meanwhile, so the UI thread may log too.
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

}  // namespace

void LogMessage(const char* raw) {
    if (!raw) return;
    // Replies and names from the server come here as they arrived.
    const std::string shown = ShownText(raw);
    const char* text = shown.c_str();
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
    }
    // The area shows the newest lines when the call runs, so messages from
    // two threads never leave an older pair on screen.
    RunOnUiThread([text] {
        {
            std::lock_guard lock(g_outlet_mutex);
            if (g_log_window) g_log_window->AppendMessage(text);
        }
        ShowLatest();
    });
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

int MessageViewPosition() {
    std::lock_guard lock(g_history_mutex);
    return g_view_position;
}

void ClearMessageHistory() {
    std::lock_guard lock(g_history_mutex);
    g_history.clear();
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
