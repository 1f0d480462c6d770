/*
 * Gives the extern g_work_profile its one definition, with static storage.
 */
#include "config/work_profile.h"

SessionProfile g_work_profile;
