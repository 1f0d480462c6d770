/*
 * Answers assistive technologies for radio buttons and combo boxes through a factory registered
 * with Qt. Qt asks the factory with an object's class name and then with those of its base
 * classes, so widgets derived from QRadioButton and QComboBox are served too; a null answer leaves
 * the reading to Qt. The interfaces keep no copy of names, marks or texts: each call reads the
 * widget as it is at that moment.
 */
#include "platform/gui/qt/qt_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace gui::qt {

namespace {

// "&Binary" is read "Binary"; "&&" stands for one "&".
QString WithoutMnemonic(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Steps over the mark and copies what follows unexamined, so "A&&B" gives "A&B"; an "&" at
        // the very end has nothing to mark and is kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// Qt reads a radio button whose group is kept by the program (not
// exclusive by itself) as a check box.
class RadioReading : public QAccessibleWidget {
public:
    explicit RadioReading(QWidget* w) : QAccessibleWidget(w, QAccessible::RadioButton) {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        // A name given to the widget wins over its label.
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? WithoutMnemonic(Button()->text()) : name;
    }

    QAccessible::State state() const override {
        // The base state covers what widgets have in common, such as focus; the mark has to be
        // added from the button itself.
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Button()->isChecked();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        // click() emits the same signal as a mouse click, so the program is told and can set the
        // mark; a disabled button ignores it.
        if (action == pressAction())
            Button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // The cast holds because Reading makes this interface for QRadioButton objects alone.
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

// On this desktop Qt names a combination box by its text, which says
// nothing of which box it is; here the name is the accessible name given
// to it, and the text its value.
class ComboReading : public QAccessibleWidget {
public:
    explicit ComboReading(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    // Its list, and the edit field of an editable one.
    int childCount() const override { return Combo()->isEditable() ? 2 : 1; }

    // The numbering, 0 for the list and 1 for the edit field, must agree with childCount and
    // indexOfChild.
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(Combo()->view());
        if (index == 1 && Combo()->isEditable())
            return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (child->object() == Combo()->view()) return 0;
        if (Combo()->isEditable() && child->object() == Combo()->lineEdit()) return 1;
        return -1;
    }

    // x and y are screen coordinates, hence the mapping of the edit field's corner. Null means
    // that no child is at the point; the open list is not looked for here.
    QAccessibleInterface* childAt(int x, int y) const override {
        QLineEdit* edit = Combo()->lineEdit();
        if (edit && edit->isVisible() && QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
            return child(1);
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        const QString value = Combo()->isEditable() ? Combo()->lineEdit()->text() : Combo()->currentText();
        if (t == QAccessible::Value) return value;
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            // Without a given name the value serves as the name too, so that the box is not left
            // nameless.
            return name.isEmpty() ? value : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Combo()->view()->isVisible();
        s.editable = Combo()->isEditable();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        // Both actions toggle the list: they close it when it is open and open it otherwise.
        if (action != showMenuAction() && action != pressAction()) return QAccessibleWidget::doAction(action);
        if (Combo()->view()->isVisible())
            Combo()->hidePopup();
        else
            Combo()->showPopup();
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

// Qt takes ownership of the interface returned.
QAccessibleInterface* Reading(const QString& class_name, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (class_name == QLatin1String("QRadioButton")) return new RadioReading(w);
    if (class_name == QLatin1String("QComboBox")) return new ComboReading(w);
    return nullptr;
}

}  // namespace

void InstallAccessibleReadings() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Reading);
}

}  // namespace gui::qt
