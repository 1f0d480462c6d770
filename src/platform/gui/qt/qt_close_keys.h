#pragma once
// Esc and Ctrl+W close the program's own windows that are not dialogs (the
// message log, help, the text viewer), as they close such windows on other
// desktops.

#include <QObject>
#include <functional>

class QWidget;

namespace gui::qt {

// Calls close when one of the two keys is pressed in widget (or passed up
// to it by a child). The filter belongs to widget.
void CloseOnKeys(QWidget* widget, std::function<void()> close);

}  // namespace gui::qt
