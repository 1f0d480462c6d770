#include "session/session_state.h"

SessionState g_session;
SessionProfile g_live_profile;
