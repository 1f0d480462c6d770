#include "session/session_state.h"

SessionState g_session;
