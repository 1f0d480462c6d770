#pragma once
// The accelerators on Qt: an application-wide filter that offers every key
// press in a window that takes accelerators to the program's hook before
// the widget with the focus sees it.

#include <QObject>
#include <QWidget>
#include <functional>

namespace gui::qt {

// Key presses in window and its children go through the accelerators.
void TakeAccelerators(QWidget* window);

class AcceleratorFilter : public QObject {
public:
    // command receives the hook's non-zero result; the key is consumed.
    explicit AcceleratorFilter(std::function<void(int)> command) : command_(std::move(command)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::function<void(int)> command_;
};

}  // namespace gui::qt
