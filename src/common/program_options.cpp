/*
 * Defines the program's single settings object, built with the header's start values.
 */
#include "common/program_options.h"

ProgramOptions g_options;
