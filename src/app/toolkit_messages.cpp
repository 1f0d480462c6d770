/*
 * Keeps messages in one buffer until a single decision prints or discards them; later messages
 * follow that decision at once, and one lock guards both the decision and the buffer.
 */
#include "app/toolkit_messages.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace {

enum class Fate { Held, Shown, Dropped };

std::mutex g_lock;
Fate g_fate = Fate::Held;
std::string g_held;

void Print(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

void ToolkitMessage(std::string_view text) {
    std::lock_guard lock(g_lock);
    if (g_fate == Fate::Shown) {
        Print(text);
    } else if (g_fate == Fate::Held) {
        g_held.append(text);
        g_held += '\n';
    }
}

void ShowToolkitMessages(bool shown) {
    std::lock_guard lock(g_lock);
    g_fate = shown ? Fate::Shown : Fate::Dropped;
    if (shown) std::fwrite(g_held.data(), 1, g_held.size(), stderr);
    // Emptied either way, so a second call cannot print them again.
    g_held.clear();
}
