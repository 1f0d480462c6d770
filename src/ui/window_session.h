#pragma once
// The one main window has one connection to one host: this is its
// Session. Every engine call the window makes acts on it. Whoever runs the
// window owns the Session and installs it for as long as the window runs.

struct Session;

// The installed session; aborts when none is installed, since the window
// has no connection to act on then.
Session& WindowSession();
// nullptr uninstalls.
void SetWindowSession(Session* session);

// Installs a session for its lifetime, then puts back the one installed
// before.
class WindowSessionScope {
public:
    explicit WindowSessionScope(Session& session);
    WindowSessionScope(const WindowSessionScope&) = delete;
    WindowSessionScope& operator=(const WindowSessionScope&) = delete;
    ~WindowSessionScope();

private:
    Session* previous_;
};
