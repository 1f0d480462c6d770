#pragma once
// The main window's accelerator keys. They are looked up before the
// control with the focus sees the key, so "<" and ">" typed into a mask
// field start a receive or a send instead of entering the character.

// The command for a key press, or 0. character is the typed character (0
// for none), key the key code (letters as 'A' to 'Z'), modifiers the
// gui::kMod... bits.
int AcceleratorCommand(int character, int key, unsigned modifiers);
