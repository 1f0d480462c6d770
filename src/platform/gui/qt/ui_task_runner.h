#pragma once
// The UI thread's end of the calls other threads queue for it (ui_thread.h):
// each queued call comes with one call of RunNextTask, by name, so Qt makes
// that event in its own code and no object built by the posting thread
// crosses to the UI thread.

#include <QObject>

namespace gui::qt {

class UiTaskRunner : public QObject {
    Q_OBJECT
public:
    // Runs the oldest queued call; they keep their places among Qt's events.
    Q_INVOKABLE void RunNextTask();
};

}  // namespace gui::qt
