#pragma once
// The options command (5130, 9036): the Options dialog, then the list font
// and the transfer-mode controls brought up to date.

#include "platform/gui/window.h"

void RunOptionsCommand(gui::Window& w);
