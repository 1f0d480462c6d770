/*
 * Defines the shared g_options that the options and profile dialogs use.
 */
#include "config/program_options.h"

ProgramOptions g_options;
