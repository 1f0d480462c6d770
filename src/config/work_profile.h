#pragma once

#include "common/session_profile.h"

// The profile the profile dialogs edit; refreshed from the live profile at
// every opening of the Session Profile dialog and on Cancel.
extern SessionProfile g_work_profile;
