/*
 * Holds the start-up directory, empty until it is set.
 */
#include "common/startup_directory.h"

std::string g_startup_directory;
