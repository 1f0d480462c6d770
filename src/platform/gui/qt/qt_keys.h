#pragma once
// Qt keys and modifiers as the program's key codes.

#include <QKeyEvent>

namespace gui::qt {

int KeyCode(const QKeyEvent* e);
unsigned Modifiers(Qt::KeyboardModifiers m);

}  // namespace gui::qt
