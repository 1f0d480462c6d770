#pragma once
// A key held down repeats on its own; a modal box must be answered by a
// press of the user's, not by the repeats of an Enter that closed the box
// before it or opened it. Repeated presses of the keys that answer a
// dialog (Enter, Escape, Space) are kept from every modal window.
//
// Qt's own mark of a repeat is not enough: when the X server sends each
// repeat as a release and a press and the program is slow to read them,
// the press can come as a fresh one. So a press also counts as a repeat
// while the key has not been released since it last went down, or when it
// comes at the very time of the release before it, which no hand does.

#include <QObject>
#include <map>

namespace gui::qt {

class HeldKeyFilter : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    struct KeyState {
        bool down = false;
        unsigned long released_at = 0;
        bool released_once = false;
    };
    std::map<int, KeyState> keys_;
    // The event last judged, by what it carries: one event goes to the
    // window and to each widget it propagates to, and only its first sight
    // changes what is known of the key.
    struct Seen {
        int type = 0;
        int key = 0;
        unsigned long timestamp = 0;
        bool auto_repeat = false;
        bool operator==(const Seen&) const = default;
    };
    Seen last_seen_;
    bool repeat_ = false;
};

}  // namespace gui::qt
