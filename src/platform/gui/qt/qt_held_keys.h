#pragma once
// A key held down repeats on its own; a modal box must be answered by a
// press of the user's, not by the repeats of an Enter that closed the box
// before it or opened it. Repeated presses of the keys that answer a
// dialog (Enter, Escape, Space) are kept from every modal window.

#include <QObject>

namespace gui::qt {

class HeldKeyFilter : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

}  // namespace gui::qt
