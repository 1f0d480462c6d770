/*
 * Defines the one layout state shared by the geometry pass and the font selection.
 */
#include "ui/layout_state.h"

MainLayout g_layout;
