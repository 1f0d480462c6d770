#include "ui/window_session.h"

#include "session/session.h"
#include "session/session_state.h"

Session& WindowSession() { return g_default_session; }
