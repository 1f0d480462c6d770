/*
 * Builds the Qt widgets behind the program's numbered controls and carries out reads and changes
 * made by number. Make connects each widget's signals to Notify or ScrollNotify and records it in
 * two maps: entries_ leads from a key to the widget, objects_ from a widget or one of its inner
 * parts back to the key. The later accessors go through OnUi, look the control up and do nothing,
 * or return an empty value, when it is not there. Make also carries state from one call to the
 * next (pending_buddy_, radio_group_), so the order in which controls are made matters.
 */
#include "platform/gui/qt/qt_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "platform/gui/codes.h"
#include "platform/gui/control_colour.h"
#include "platform/gui/qt/qt_button_style.h"
#include "platform/gui/qt/qt_font.h"
#include "platform/gui/qt/qt_list_box.h"
#include "platform/gui/qt/qt_painter.h"
#include "platform/gui/qt/text_codec.h"
#include "platform/gui/qt/ui_thread.h"

namespace gui::qt {

namespace {

// Check boxes and radio buttons that leave their state to the program.
class ManualCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // A click leaves the mark as it was but still emits clicked; the mark changes when the program
    // calls SetCheck.
    void nextCheckState() override {}
};

class ManualRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    // The inherited version would change the mark before the program hears of the click.
    void nextCheckState() override {}
};

// A static text that the program may paint itself.
class PaintedLabel : public QLabel {
public:
    using QLabel::QLabel;
    // While this is empty the label draws its own text.
    PaintProc paint;

protected:
    void paintEvent(QPaintEvent* e) override {
        if (!paint) return QLabel::paintEvent(e);
        // The painter lives for this one call, so the procedure must not keep a reference to it.
        // Coordinates start at the label's own corner.
        QPainter p(this);
        QtPainter painter(p, palette());
        paint(painter, {width(), height()});
    }
};

// Reports the opening and closing of its list.
class NotifyingCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Set by Make after construction, hence the tests before each call.
    std::function<void(int)> notify;

    void showPopup() override {
        // Reported before the list opens, so items changed while this is handled already show in
        // it.
        if (notify) notify(kDropDown);
        QComboBox::showPopup();
    }
    // The list closes before the combo box makes the clicked item current,
    // so the close-up is reported once this event is done with: the
    // program reads the choice, not the item that was current before.
    void hidePopup() override {
        QComboBox::hidePopup();
        // With this as the context, Qt drops the call if the combo box is deleted first.
        if (notify) QTimer::singleShot(0, this, [this] { notify(kCloseUp); });
    }
};

// Push buttons, check boxes, radio buttons and group boxes share the Button query.
ColourQuery QueryFor(ControlKind k) {
    switch (k) {
    case ControlKind::Static: return ColourQuery::Static;
    case ControlKind::Edit:
    case ControlKind::ComboBox: return ColourQuery::Edit;
    case ControlKind::ListBox: return ColourQuery::List;
    case ControlKind::ScrollBar: return ColourQuery::ScrollBar;
    default: return ColourQuery::Button;
    }
}

}  // namespace

// key is what the maps and accessors look up; id is what notifications carry. They are separate so
// that several controls with id -1 can still be told apart. The key must not be in use, as its
// entry would be replaced. An unknown kind gives null.
QWidget* QtControls::Make(ControlKind kind, int key, int id, std::string_view text, unsigned style, QRect r) {
    // Copies key and id, since the connections outlast this call; this object must outlive the
    // widgets for the same reason.
    auto notify = [this, key, id](int code) { Notify(key, id, code); };
    QWidget* w = nullptr;
    std::unique_ptr<ListBox> list;
    const QString qtext = ToQString(text);
    switch (kind) {
    case ControlKind::Static: {
        auto* l = new PaintedLabel(qtext, host_);
        // Qt would otherwise guess from the content, and a text that looks like HTML would be
        // shown formatted.
        l->setTextFormat(Qt::PlainText);
        l->setAlignment((style & kRight    ? Qt::AlignRight
                         : style & kCentre ? Qt::AlignHCenter
                                           : Qt::AlignLeft) |
                        Qt::AlignTop);
        // Wraps when there is room for two lines: with a font 16 pixels high, a label of 32 wraps
        // and one of 31 does not. The font measured is the one before any change by the colour
        // procedure below.
        l->setWordWrap(r.height() >= 2 * l->fontMetrics().height());
        w = l;
        break;
    }
    case ControlKind::Edit:
        if (style & kMultiLine) {
            auto* e = new QPlainTextEdit(qtext, host_);
            e->setReadOnly(style & kReadOnly);
            // textChanged also fires when the program sets the text, so a field without the focus
            // stays silent. The line edit below needs no such test: textEdited reports the user's
            // typing, not setText.
            QObject::connect(e, &QPlainTextEdit::textChanged, e, [notify, e] {
                if (e->hasFocus()) notify(kEditChange);
            });
            w = e;
        } else {
            auto* e = new QLineEdit(qtext, host_);
            e->setReadOnly(style & kReadOnly);
            if (style & kPassword) e->setEchoMode(QLineEdit::Password);
            if (style & kRight) e->setAlignment(Qt::AlignRight);
            QObject::connect(e, &QLineEdit::textEdited, e, [notify] { notify(kEditChange); });
            w = e;
        }
        break;
    case ControlKind::PushButton: {
        auto* b = new QPushButton(qtext, host_);
        if (dialog_) {
            // Buttons in a Qt dialog are auto-default at first, and the one with the focus would
            // then answer Enter in place of the kDefault button.
            b->setAutoDefault(false);
            b->setDefault(style & kDefault);
        } else {
            // Clears the Alt key that Qt takes from an "&" in the label.
            b->setShortcut(QKeySequence());
            b->setStyle(NarrowButtonStyle());
        }
        QObject::connect(b, &QPushButton::clicked, b, [notify] { notify(kClicked); });
        w = b;
        break;
    }
    case ControlKind::CheckBox: {
        QAbstractButton* b = style & kAuto ? new QCheckBox(qtext, host_) : new ManualCheckBox(qtext, host_);
        QObject::connect(b, &QAbstractButton::clicked, b, [notify] { notify(kClicked); });
        w = b;
        break;
    }
    case ControlKind::RadioButton: {
        QAbstractButton* b =
            style & kAuto ? new QRadioButton(qtext, host_) : new ManualRadioButton(qtext, host_);
        // Left on, this would make all radio buttons with the same parent exclude one another,
        // whatever their group.
        b->setAutoExclusive(false);
        if (style & kAuto) {
            // A button with kGroup opens a new group and those after it join: A (kGroup), B, C
            // (kGroup), D give the groups A, B and C, D. The flag on other kinds of control does
            // not end a group.
            if ((style & kGroup) || !radio_group_) radio_group_ = new QButtonGroup(host_);
            radio_group_->addButton(b);
        }
        QObject::connect(b, &QAbstractButton::clicked, b, [notify] { notify(kClicked); });
        w = b;
        break;
    }
    case ControlKind::GroupBox: {
        auto* g = new QGroupBox(qtext, host_);
        w = g;
        break;
    }
    case ControlKind::ListBox: {
        auto* l = new QListView(host_);
        // Extended selection wins when both flags are set.
        l->setSelectionMode(style & kExtendedSel ? QAbstractItemView::ExtendedSelection
                            : style & kMultiSel  ? QAbstractItemView::MultiSelection
                                                 : QAbstractItemView::SingleSelection);
        l->setHorizontalScrollBarPolicy(style & kHScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        l->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        list = std::make_unique<QtListBox>(l, (style & kSorted) != 0, notify);
        // Mouse events of a list view arrive at its viewport, which therefore needs the filter and
        // the key as well.
        l->viewport()->installEventFilter(host_);
        objects_[l->viewport()] = key;
        w = l;
        break;
    }
    case ControlKind::ComboBox: {
        auto* c = new NotifyingCombo(host_);
        c->setEditable(!(style & kDropDownList));
        // Otherwise Enter in the edit field would add the typed text to the list.
        c->setInsertPolicy(QComboBox::NoInsert);
        // A path typed into the main window's boxes is taken as typed: the
        // completion would put a remembered path that merely begins alike
        // (letter case ignored) in its place, and Enter would go there.
        if (!dialog_ && c->isEditable()) c->setCompleter(nullptr);
        // r is the height with the list open: 120 pixels at 16 a line allow 7 rows. There are at
        // least 4, and the inner max keeps the division from zero.
        c->setMaxVisibleItems(std::max(4, r.height() / std::max(1, c->fontMetrics().height())));
        auto* combo_list = new QtComboList(c, (style & kSorted) != 0);
        // combo_list is a plain pointer to the list that the entry will own, so list and widget
        // have to go together.
        c->notify = [notify, combo_list](int code) {
            if (!combo_list->Quiet()) notify(code);
        };
        // activated comes from the user's choice, also when the same item is chosen again, and not
        // from a change of the current index by the program.
        QObject::connect(c, &QComboBox::activated, c, [notify, combo_list] {
            if (!combo_list->Quiet()) notify(kSelChange);
        });
        if (c->lineEdit()) {
            QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [notify] { notify(kEditChange); });
            c->lineEdit()->installEventFilter(host_);
            objects_[c->lineEdit()] = key;
        }
        list.reset(combo_list);
        w = c;
        break;
    }
    case ControlKind::ScrollBar: {
        auto* s = new QScrollBar(style & kHorizontal ? Qt::Horizontal : Qt::Vertical, host_);
        // The signal comes before the bar takes over its new value, so the position is read from
        // sliderPosition(); value() would still give the old one. Dragging falls through to
        // kScrollThumbTrack.
        QObject::connect(s, &QScrollBar::actionTriggered, s, [this, key, s](int action) {
            int code = action == QAbstractSlider::SliderSingleStepSub   ? kScrollLineUp
                       : action == QAbstractSlider::SliderSingleStepAdd ? kScrollLineDown
                       : action == QAbstractSlider::SliderPageStepSub   ? kScrollPageUp
                       : action == QAbstractSlider::SliderPageStepAdd   ? kScrollPageDown
                       : action == QAbstractSlider::SliderToMinimum     ? kScrollTop
                       : action == QAbstractSlider::SliderToMaximum     ? kScrollBottom
                                                                        : kScrollThumbTrack;
            ScrollNotify(key, code, s->sliderPosition());
        });
        w = s;
        break;
    }
    }
    if (!w) return nullptr;
    // A label with a mnemonic waits for the next control that is not a static text: the Alt key of
    // "&Name:" then moves the focus to the field made after it. Another such label before that
    // takes its place.
    if (pending_buddy_ && kind != ControlKind::Static) {
        static_cast<QLabel*>(pending_buddy_)->setBuddy(w);
        pending_buddy_ = nullptr;
    }
    if (kind == ControlKind::Static && !(style & kNoPrefix) && qtext.contains('&')) pending_buddy_ = w;
    // With kTabStop the widget keeps Qt's own focus policy; without it a click still gives the
    // focus, but Tab passes by.
    if (kind == ControlKind::Static || kind == ControlKind::GroupBox)
        w->setFocusPolicy(Qt::NoFocus);
    else if (!(style & kTabStop))
        w->setFocusPolicy(Qt::ClickFocus);
    // Asked once, while the control is made; of the answer just the font is used here.
    if (ColourProc proc = GetColourProc()) {
        ControlPaint paint = proc(QueryFor(kind));
        if (!paint.system_default && paint.has_font) w->setFont(ToQFont(paint.font));
    }
    // A right click on a main-window control opens the "FTP Menu" on
    // release; the line edit's own menu would open on the press and take
    // the release.
    if (!dialog_) w->setContextMenuPolicy(Qt::PreventContextMenu);
    w->setEnabled(!(style & kDisabled));
    w->installEventFilter(host_);
    objects_[w] = key;
    Entry e;
    e.widget = w;
    e.kind = kind;
    e.style = style;
    e.id = id;
    e.list = std::move(list);
    // Has to come before MoveControl, which finds the control by its key.
    entries_[key] = std::move(e);
    MoveControl(key, {r.x(), r.y(), r.width(), r.height()});
    // A group box made after the controls inside it would otherwise lie on top of them.
    if (kind == ControlKind::GroupBox) w->lower();
    // Needed for visible controls too: Qt keeps a child hidden when it is added to a window
    // already shown.
    w->setVisible(!(style & kHidden));
    return w;
}

void QtControls::Remove(int key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    // Searched by value, because list boxes and editable combo boxes have two objects under one
    // key. Both maps are cleared before the delete, so events sent during it no longer find the
    // control.
    for (auto o = objects_.begin(); o != objects_.end();)
        o = o->second == key ? objects_.erase(o) : std::next(o);
    QWidget* w = it->second.widget;
    entries_.erase(it);
    delete w;
}

void QtControls::RemoveAll() {
    std::vector<QWidget*> widgets;
    for (auto& [key, e] : entries_) {
        // Deleting a widget can move the focus and emit signals; with signals blocked and the
        // filter gone, the program is not told about controls that are going away.
        e.widget->blockSignals(true);
        e.widget->removeEventFilter(host_);
        widgets.push_back(e.widget);
    }
    objects_.clear();
    entries_.clear();
    for (QWidget* w : widgets) delete w;
}

QWidget* QtControls::Widget(int key) const {
    const Entry* e = Find(key);
    return e ? e->widget : nullptr;
}

int QtControls::KeyOf(QObject* o) const {
    auto it = objects_.find(o);
    return it == objects_.end() ? kNoControl : it->second;
}

void QtControls::FocusNotify(int key, QEvent::Type type) {
    const Entry* e = Find(key);
    // Controls with id -1 report nothing, and of the rest just the kinds tested below do.
    if (!e || e->id == -1) return;
    if (e->kind != ControlKind::Edit && e->kind != ControlKind::ListBox && e->kind != ControlKind::ComboBox)
        return;
    // Any type but FocusIn counts as losing the focus, so callers should pass focus events alone.
    Notify(key, e->id, type == QEvent::FocusIn ? kSetFocus : kKillFocus);
}

const QtControls::Entry* QtControls::Find(int key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

bool QtControls::HasControl(int id) const {
    return OnUi([&] { return Find(id) != nullptr; });
}

void QtControls::SetText(int id, std::string_view text) {
    OnUi([&] {
        const Entry* e = Find(id);
        if (!e) return;
        QString t = ToQString(text);
        if (auto* l = qobject_cast<QLabel*>(e->widget))
            l->setText(t);
        else if (auto* b = qobject_cast<QAbstractButton*>(e->widget)) {
            b->setText(t);
            // setText has just taken a new Alt key from the label, so it is cleared again as in
            // Make.
            if (!dialog_) b->setShortcut(QKeySequence());
        } else if (auto* g = qobject_cast<QGroupBox*>(e->widget))
            g->setTitle(t);
        else if (auto* le = qobject_cast<QLineEdit*>(e->widget))
            le->setText(t);
        else if (auto* pe = qobject_cast<QPlainTextEdit*>(e->widget))
            pe->setPlainText(t);
        else if (auto* c = qobject_cast<QComboBox*>(e->widget)) {
            // An editable box takes any text; one without an edit field can show nothing but its
            // items, so the text is used to select one.
            if (c->isEditable())
                c->setEditText(t);
            else
                e->list->SetCurSel(e->list->FindStringExact(text));
        }
    });
}

std::string QtControls::GetText(int id) const {
    return OnUi([&]() -> std::string {
        const Entry* e = Find(id);
        if (!e) return {};
        QString t;
        if (auto* l = qobject_cast<QLabel*>(e->widget))
            t = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(e->widget))
            t = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(e->widget))
            t = g->title();
        else if (auto* le = qobject_cast<QLineEdit*>(e->widget))
            t = le->text();
        else if (auto* pe = qobject_cast<QPlainTextEdit*>(e->widget))
            t = pe->toPlainText();
        else if (auto* c = qobject_cast<QComboBox*>(e->widget)) {
            if (!c->isEditable()) return e->list->GetText(c->currentIndex());
            t = c->currentText();
        }
        return FromQString(t);
    });
}

void QtControls::SetTextLimit(int id, int chars) {
    OnUi([&] {
        const Entry* e = Find(id);
        if (!e) return;
        QLineEdit* le = qobject_cast<QLineEdit*>(e->widget);
        if (auto* c = qobject_cast<QComboBox*>(e->widget)) le = c->lineEdit();
        // Zero or less restores Qt's default limit of 32767. Text already longer than the new
        // limit is cut.
        if (le) le->setMaxLength(chars > 0 ? chars : 32767);
    });
}

void QtControls::SelectText(int id, int start, int end) {
    OnUi([&] {
        const Entry* e = Find(id);
        if (!e) return;
        QLineEdit* le = qobject_cast<QLineEdit*>(e->widget);
        if (auto* c = qobject_cast<QComboBox*>(e->widget)) le = c->lineEdit();
        if (!le) return;
        int n = static_cast<int>(le->text().size());
        // end is exclusive, and a negative one means the end of the text. In a text of 5
        // characters, 2 and -1 select the last three; 4 and 2 select none, as end is raised to
        // start.
        int s = std::clamp(start, 0, n);
        int t = end < 0 ? n : std::clamp(end, s, n);
        le->setSelection(s, t - s);
    });
}

void QtControls::SetPasswordMask(int id, bool masked) {
    OnUi([&] {
        const Entry* e = Find(id);
        if (auto* le = e ? qobject_cast<QLineEdit*>(e->widget) : nullptr)
            le->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    });
}

void QtControls::SetCheck(int id, bool checked) {
    OnUi([&] {
        const Entry* e = Find(id);
        auto* b = e ? qobject_cast<QAbstractButton*>(e->widget) : nullptr;
        if (!b) return;
        // setChecked has no effect on a button that is not checkable, as push buttons are at
        // first.
        b->setCheckable(true);
        QButtonGroup* g = b->group();
        // An exclusive group refuses to clear its marked button, so the rule is lifted for the
        // change. Marking one button this way does not clear the others; the caller has to do
        // that.
        if (g) g->setExclusive(false);
        b->setChecked(checked);
        if (g) g->setExclusive(true);
    });
}

bool QtControls::IsChecked(int id) const {
    return OnUi([&] {
        const Entry* e = Find(id);
        auto* b = e ? qobject_cast<QAbstractButton*>(e->widget) : nullptr;
        return b && b->isChecked();
    });
}

void QtControls::Enable(int id, bool enabled) {
    OnUi([&] {
        if (QWidget* w = Widget(id)) w->setEnabled(enabled);
    });
}

bool QtControls::IsEnabled(int id) const {
    return OnUi([&] {
        QWidget* w = Widget(id);
        // Also false while the host is disabled, since Qt counts the parents in.
        return w && w->isEnabled();
    });
}

void QtControls::Show(int id, bool visible) {
    OnUi([&] {
        if (QWidget* w = Widget(id)) w->setVisible(visible);
    });
}

bool QtControls::IsVisible(int id) const {
    return OnUi([&] {
        QWidget* w = Widget(id);
        // Asks for the control's own flag, so a control counts as visible even while its window is
        // not shown.
        return w && !w->isHidden();
    });
}

void QtControls::SetFocus(int id) {
    OnUi([&] {
        if (QWidget* w = Widget(id)) w->setFocus(Qt::OtherFocusReason);
    });
}

int QtControls::FocusId() const {
    return OnUi([&] {
        // The focus may be on an inner part that is not in objects_, so the search climbs the
        // parents until one is known. The result is the key.
        QWidget* f = host_->focusWidget();
        for (; f; f = f->parentWidget()) {
            int key = KeyOf(f);
            if (key != kNoControl) return key;
        }
        return kNoControl;
    });
}

ListBox* QtControls::List(int id) {
    return OnUi([&]() -> ListBox* {
        const Entry* e = Find(id);
        // The entry keeps ownership: the pointer ends with Remove or RemoveAll. Kinds without a
        // list give null.
        return e ? e->list.get() : nullptr;
    });
}

void QtControls::SetScrollRange(int id, int min, int max) {
    OnUi([&] {
        const Entry* e = Find(id);
        if (auto* s = e ? qobject_cast<QScrollBar*>(e->widget) : nullptr)
            s->setRange(min, std::max(min, max));
    });
}

void QtControls::SetScrollPos(int id, int pos) {
    OnUi([&] {
        const Entry* e = Find(id);
        // Qt holds the value within the range, so the range should be set first. No ScrollNotify
        // follows, as setValue does not trigger an action.
        if (auto* s = e ? qobject_cast<QScrollBar*>(e->widget) : nullptr) s->setValue(pos);
    });
}

int QtControls::GetScrollPos(int id) const {
    return OnUi([&] {
        const Entry* e = Find(id);
        auto* s = e ? qobject_cast<QScrollBar*>(e->widget) : nullptr;
        return s ? s->value() : 0;
    });
}

void QtControls::SetFont(int id, const FontSpec& font) {
    OnUi([&] {
        // The geometry stays as it is; a combo box takes the height for its new font at the next
        // MoveControl.
        if (QWidget* w = Widget(id)) w->setFont(ToQFont(font));
    });
}

Rect QtControls::ControlRect(int id) const {
    return OnUi([&] {
        QWidget* w = Widget(id);
        if (!w) return Rect{};
        // Relative to the host. For a combo box the height is that of the closed box, not the one
        // passed to MoveControl.
        QRect g = w->geometry();
        return Rect{g.x(), g.y(), g.width(), g.height()};
    });
}

void QtControls::MoveControl(int id, Rect r) {
    OnUi([&] {
        const Entry* e = Find(id);
        if (!e) return;
        int width = std::max(0, r.width), height = std::max(0, r.height);
        // A combo box's height is that of its dropped-down list; the box
        // itself is as high as its font needs.
        if (e->kind == ControlKind::ComboBox) height = std::min(height, e->widget->sizeHint().height());
        e->widget->setGeometry(r.x, r.y, width, height);
    });
}

void QtControls::SetPaintProc(int id, PaintProc proc) {
    OnUi([&] {
        const Entry* e = Find(id);
        // PaintedLabel has no Qt meta-object of its own, so qobject_cast cannot pick it out. An
        // empty proc brings the label's own text back.
        if (auto* l = e ? dynamic_cast<PaintedLabel*>(e->widget) : nullptr) {
            l->paint = std::move(proc);
            l->update();
        }
    });
}

void QtControls::SetAccessibleName(int id, std::string_view name) {
    OnUi([&] {
        const Entry* e = Find(id);
        if (!e) return;
        const QString n = ToQString(name);
        // A label is read by what it shows: a name would hide its text.
        if (qobject_cast<QLabel*>(e->widget)) {
            e->widget->setAccessibleDescription(n);
            return;
        }
        e->widget->setAccessibleName(n);
        // The parts of a combination box are its own.
        if (auto* c = qobject_cast<QComboBox*>(e->widget)) {
            c->view()->setAccessibleName(n);
            if (c->lineEdit()) c->lineEdit()->setAccessibleName(n);
        }
    });
}

}  // namespace gui::qt
