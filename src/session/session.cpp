#include "session/session.h"

Session g_default_session;
SessionState& g_session = g_default_session.state;
SessionProfile& g_live_profile = g_default_session.profile;
