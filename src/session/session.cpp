#include "session/session.h"

#include "session/control_connection.h"

Session::~Session() { ForgetTimedSession(*this); }

Session g_default_session;
SessionState& g_session = g_default_session.state;
SessionProfile& g_live_profile = g_default_session.profile;
