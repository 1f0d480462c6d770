/*
 * Defines the one live connection profile, starting with the header's defaults.
 */
#include "common/session_profile.h"

SessionProfile g_live_profile;
