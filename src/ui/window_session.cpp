/*
 * Keeps the window's session as one global pointer that it does not own. Scopes can nest, since
 * each restores the pointer it replaced, provided they end in reverse order of creation.
 */
#include "ui/window_session.h"

#include <cstdio>
#include <cstdlib>

#include "session/session.h"

namespace {

Session* g_window_session = nullptr;

}  // namespace

Session& WindowSession() {
    if (!g_window_session) {
        std::fputs("WindowSession: no session is installed for the window\n", stderr);
        std::abort();
    }
    return *g_window_session;
}

void SetWindowSession(Session* session) { g_window_session = session; }

WindowSessionScope::WindowSessionScope(Session& session) : previous_(g_window_session) {
    g_window_session = &session;
}

WindowSessionScope::~WindowSessionScope() { g_window_session = previous_; }
