#pragma once
// Child controls on Qt, addressed by key: the body shared by the dialogs
// and the main window. Widgets report through the virtual hooks below.

#include <QButtonGroup>
#include <QEvent>
#include <QWidget>
#include <map>
#include <memory>

#include "platform/gui/controls.h"
#include "resources/dialog_template.h"

namespace gui::qt {

class QtControls : public virtual Controls {
public:
    explicit QtControls(QWidget* host, bool dialog) : host_(host), dialog_(dialog) {}
    ~QtControls() override = default;

    // Creates a control at r (pixels); nullptr when it could not be made.
    QWidget* Make(ControlKind kind, int key, int id, std::string_view text, unsigned style, QRect r);
    void Remove(int key);
    // Deletes every control; the owner's destructor calls it while the
    // notification hooks still exist.
    void RemoveAll();
    QWidget* Widget(int key) const;

    bool HasControl(int id) const override;
    void SetText(int id, std::string_view text) override;
    std::string GetText(int id) const override;
    void SetTextLimit(int id, int chars) override;
    void SelectText(int id, int start, int end) override;
    void SetPasswordMask(int id, bool masked) override;
    void SetCheck(int id, bool checked) override;
    bool IsChecked(int id) const override;
    void Enable(int id, bool enabled) override;
    bool IsEnabled(int id) const override;
    void Show(int id, bool visible) override;
    bool IsVisible(int id) const override;
    void SetFocus(int id) override;
    int FocusId() const override;
    ListBox* List(int id) override;
    void SetScrollRange(int id, int min, int max) override;
    void SetScrollPos(int id, int pos) override;
    int GetScrollPos(int id) const override;
    void SetFont(int id, const FontSpec& font) override;
    Rect ControlRect(int id) const override;
    void MoveControl(int id, Rect r) override;
    void SetPaintProc(int id, PaintProc proc) override;
    void SetAccessibleName(int id, std::string_view name) override;

protected:
    // A control's notification: its key, its id and the code.
    virtual void Notify(int key, int id, int code) = 0;
    virtual void ScrollNotify(int key, int code, int pos) {}
    // Events of the control widgets (installed with the host as filter);
    // the key of the widget, or kNoControl.
    int KeyOf(QObject* o) const;
    // Sends kSetFocus / kKillFocus for the kinds that report them.
    void FocusNotify(int key, QEvent::Type type);

    struct Entry {
        QWidget* widget = nullptr;
        ControlKind kind = ControlKind::Static;
        unsigned style = 0;
        int id = -1;
        std::unique_ptr<ListBox> list;
    };
    const Entry* Find(int key) const;

    QWidget* host_;
    bool dialog_;
    std::map<int, Entry> entries_;
    std::map<QObject*, int> objects_;
    QWidget* pending_buddy_ = nullptr;
    QButtonGroup* radio_group_ = nullptr;
};

}  // namespace gui::qt
