#pragma once
// A dialog built from its template on a QDialog; every notification goes
// to the dialog procedure.

#include <QDialog>

#include "platform/gui/dialog.h"
#include "platform/gui/qt/qt_controls.h"

namespace gui::qt {

class QtDialog : public QDialog, public Dialog, public QtControls {
public:
    QtDialog(const DialogTemplate& t, DialogProc proc, void* param, BaseUnits units, QWidget* parent,
             bool modal);
    ~QtDialog() override;

    // Delivers Init; Destroy is delivered by the destructor's caller.
    void Open();
    bool Deliver(const DialogMessage& m);
    int EndValue() const { return end_value_; }

    void* Param() const override { return param_; }
    void End(int value) override;
    void SetTitle(std::string_view title) override;
    Rect WindowRect() const override;
    void Move(int x, int y) override;
    void ShowDialog(bool visible) override;
    bool IsDialogVisible() const override;
    void SetWaitCursor(bool on) override;

protected:
    void Notify(int key, int id, int code) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    DialogProc proc_;
    void* param_;
    bool modal_;
    int end_value_ = 0;
    bool wait_cursor_ = false;
};

}  // namespace gui::qt
