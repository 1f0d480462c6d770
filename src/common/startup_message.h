#pragma once

// A start-up notice in a message box titled with the program name, with one
// OK button.
void ShowStartupMessage(const char* text);
