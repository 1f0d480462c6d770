/*
 * Carries out the platform calls with Qt widgets, mostly by handing a lambda to OnUi, which runs
 * it on the UI thread and gives back its result. Those lambdas may capture the caller's locals by
 * reference because the caller waits; posted ones outlive the call and capture by value. Commands
 * from accelerators and from the program reach the main window's procedure through Deliver.
 * Dialogs, message boxes and choosers take the main window as parent while it is visible, and the
 * modal ones run an event loop of their own until they end.
 */
#include "platform/gui/qt/qt_platform.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/gui/codes.h"
#include "platform/gui/qt/qt_accessible.h"
#include "platform/gui/qt/qt_close_keys.h"
#include "platform/gui/qt/qt_dialog.h"
#include "platform/gui/qt/qt_font.h"
#include "platform/gui/qt/qt_help_window.h"
#include "platform/gui/qt/text_codec.h"
#include "platform/gui/qt/ui_thread.h"

namespace gui::qt {

namespace {

// The average width of the letters and the height of the default font, as
// dialog units are defined.
BaseUnits MeasureUnits() {
    QFontMetrics fm(QApplication::font());
    int letters =
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // There are 26 pairs of letters, so the sum is divided by 26 and then halved with rounding: a
    // sum of 390 gives 15, and (15 + 1) / 2 = 8.
    return {(letters / 26 + 1) / 2, fm.height()};
}

// Read once, on the UI thread: asked from the worker, the screen would
// cost a wait for the UI thread.
int MeasureFrameInterval() {
    QScreen* s = QGuiApplication::primaryScreen();
    const double rate = s ? s->refreshRate() : 0;
    // 60 Hz gives 1000 / 60 = 16 ms and 144 Hz gives 6. No screen, or a rate outside 10 to 1000,
    // falls back to 16, so the interval stays between 1 and 100 ms.
    return rate >= 10 && rate <= 1000 ? static_cast<int>(1000 / rate) : 16;
}

}  // namespace

QtPlatform::QtPlatform()
    : units_(MeasureUnits()),
      frame_ms_(MeasureFrameInterval()),
      accelerators_([this](int id) { SendCommand(id, kClicked); }) {
    StartUiTasks();
    // A filter on the application object sees the events of the UI thread's objects before the
    // objects themselves do.
    QCoreApplication::instance()->installEventFilter(&accelerators_);
    // Qt asks the filter installed last first, so held_keys_ sees a key before accelerators_ does.
    QCoreApplication::instance()->installEventFilter(&held_keys_);
    InstallAccessibleReadings();
}

QtPlatform::~QtPlatform() {
    // The guarded pointer reads as null if the help window is already gone, so it is not deleted
    // twice.
    if (help_) delete help_.data();
}

// Null before the main window is made and while it is hidden; dialogs then open without a parent.
QWidget* QtPlatform::Owner() const { return main_ && main_->isVisible() ? main_.get() : nullptr; }

Rect QtPlatform::ScreenRect() const {
    return OnUi([&] {
        QScreen* s = QGuiApplication::primaryScreen();
        // Without a screen, callers still get a usable rectangle of 1024 by 768 at the origin.
        QRect g = s ? s->geometry() : QRect(0, 0, 1024, 768);
        return Rect{g.x(), g.y(), g.width(), g.height()};
    });
}

Rect QtPlatform::WorkArea() const {
    return OnUi([&] {
        QScreen* s = QGuiApplication::primaryScreen();
        // Unlike ScreenRect, this leaves out the room that panels and docks keep for themselves.
        QRect g = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
        return Rect{g.x(), g.y(), g.width(), g.height()};
    });
}

int QtPlatform::LogPixelsY() const {
    return OnUi([&] {
        QScreen* s = QGuiApplication::primaryScreen();
        return s ? static_cast<int>(s->logicalDotsPerInchY()) : 96;
    });
}

int QtPlatform::TextWidth(const FontSpec& font, std::string_view text) const {
    return OnUi([&] { return QFontMetrics(ToQFont(font)).horizontalAdvance(ToQString(text)); });
}

Window* QtPlatform::CreateMainWindow(WindowProc proc, std::string_view caption, Rect outer) {
    return OnUi([&]() -> Window* {
        // Assigning main_ destroys an earlier main window. Create goes out only after it, so the
        // procedure can already reach the new window through MainWindow.
        main_ = std::make_unique<QtWindow>(proc, caption, outer);
        main_->Deliver({EventKind::Create});
        return main_.get();
    });
}

// Queues the command and returns, where SendCommand waits until the procedure has run.
void QtPlatform::PostCommand(int id, int code) {
    // A window closed before the command comes due does not get it.
    QPointer<QtWindow> w = main_.get();
    if (!w) return;
    PostToUi([w, id, code] {
        if (!w) return;
        WindowEvent e{EventKind::Command};
        e.id = id;
        e.code = code;
        w->Deliver(e);
    });
}

// The procedure has finished when this returns, so the caller sees its effects at once. Without a
// main window the command is dropped.
void QtPlatform::SendCommand(int id, int code) {
    OnUi([&] {
        if (!main_) return;
        WindowEvent e{EventKind::Command};
        e.id = id;
        e.code = code;
        main_->Deliver(e);
    });
}

int QtPlatform::RunModal(std::string_view name, DialogProc proc, void* param) {
    return OnUi([&] {
        const DialogTemplate* t = FindDialogTemplate(name);
        // An unknown template name gives -1 in place of a dialog result.
        if (!t) return -1;
        QtDialog dlg(*t, proc, param, units_, Owner(), true);
        dlg.Open();
        // Help already open stays usable beside the dialog, and goes back to
        // the dialog under it (or to none) when this one ends. The dialog's
        // native window is made after Init has placed it.
        dlg.winId();
        if (help_) help_->BelongTo(&dlg);
        int result = dlg.exec();
        if (help_) help_->BelongTo(QApplication::activeModalWidget());
        // The result is already taken, so nothing the procedure does on Destroy changes it; dlg
        // itself lives until the lambda returns.
        dlg.Deliver({DialogMsg::Destroy});
        return result;
    });
}

// Returns with the dialog on screen, while RunModal waits for its end. The caller ends it with
// DestroyModeless; an unknown template gives null.
Dialog* QtPlatform::CreateModeless(std::string_view name, DialogProc proc, void* param) {
    return OnUi([&]() -> Dialog* {
        const DialogTemplate* t = FindDialogTemplate(name);
        if (!t) return nullptr;
        auto* dlg = new QtDialog(*t, proc, param, units_, Owner(), false);
        dlg->Open();
        dlg->show();
        return dlg;
    });
}

void QtPlatform::DestroyModeless(Dialog* d) {
    OnUi([&] {
        // A null pointer, or a Dialog of another class, comes out of the cast as null and is
        // ignored.
        auto* dlg = dynamic_cast<QtDialog*>(d);
        if (!dlg) return;
        dlg->Deliver({DialogMsg::Destroy});
        delete dlg;
    });
}

int QtPlatform::MessageBox(std::string_view text, std::string_view title, unsigned flags) {
    return OnUi([&] {
        QMessageBox box(Owner());
        box.setWindowTitle(ToQString(title));
        // Left to itself, Qt guesses the format and may show text containing tags as rich text.
        box.setTextFormat(Qt::PlainText);
        box.setText(ToQString(text));
        // Bits 4 to 7 select the icon and bits 0 to 3 the set of buttons, so the two combine
        // freely in one value.
        switch (flags & 0xF0) {
        case kMbIconStop: box.setIcon(QMessageBox::Critical); break;
        case kMbIconQuestion: box.setIcon(QMessageBox::Question); break;
        case kMbIconExclamation: box.setIcon(QMessageBox::Warning); break;
        case kMbIconInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        struct Choice {
            const char* label;
            int id;
            QMessageBox::ButtonRole role;
        };
        // The order within a set counts: the second entry can become the default, and the last one
        // is both the Escape button and the answer if no button is found as clicked. For kMbYesNo,
        // Escape therefore answers No.
        std::vector<Choice> choices;
        switch (flags & 0xF) {
        case kMbOkCancel:
            choices = {{"OK", kIdOk, QMessageBox::AcceptRole},
                       {"Cancel", kIdCancel, QMessageBox::RejectRole}};
            break;
        case kMbAbortRetryIgnore:
            choices = {{"&Abort", kIdAbort, QMessageBox::RejectRole},
                       {"&Retry", kIdRetry, QMessageBox::AcceptRole},
                       {"&Ignore", kIdIgnore, QMessageBox::AcceptRole}};
            break;
        case kMbYesNoCancel:
            choices = {{"&Yes", kIdYes, QMessageBox::YesRole},
                       {"&No", kIdNo, QMessageBox::NoRole},
                       {"Cancel", kIdCancel, QMessageBox::RejectRole}};
            break;
        case kMbYesNo:
            choices = {{"&Yes", kIdYes, QMessageBox::YesRole}, {"&No", kIdNo, QMessageBox::NoRole}};
            break;
        case kMbRetryCancel:
            choices = {{"&Retry", kIdRetry, QMessageBox::AcceptRole},
                       {"Cancel", kIdCancel, QMessageBox::RejectRole}};
            break;
        default: choices = {{"OK", kIdOk, QMessageBox::AcceptRole}}; break;
        }
        // Buttons with labels of our own have no standard code for exec to return, so the clicked
        // one is found by its pointer and turned into its id.
        std::vector<std::pair<QPushButton*, int>> buttons;
        for (const Choice& c : choices)
            buttons.push_back({box.addButton(QString::fromUtf8(c.label), c.role), c.id});
        // A request for the second button is dropped when there is only one, which keeps the index
        // in range.
        size_t def = (flags & kMbDefButton2) && buttons.size() > 1 ? 1 : 0;
        box.setDefaultButton(buttons[def].first);
        box.setEscapeButton(buttons.back().first);
        box.exec();
        for (auto& [b, id] : buttons)
            if (box.clickedButton() == b) return id;
        return buttons.back().second;
    });
}

void QtPlatform::Beep() {
    OnUi([] { QApplication::beep(); });
}

bool QtPlatform::ChooseFont(FontSpec& font) {
    return OnUi([&] {
        bool ok = false;
        QFont chosen = QFontDialog::getFont(&ok, ToQFont(font), Owner(), QStringLiteral("Font"));
        // The caller's font is written only on OK; after Cancel it keeps its old value.
        if (ok) font = FromQFont(chosen);
        return ok;
    });
}

namespace {

// Name patterns cannot pick out programs on this system; the permission can.
class ExecutableFilter : public QSortFilterProxyModel {
public:
    // While false, every row passes. After a change the proxy must be invalidated, or the rows
    // already filtered stay as they were.
    bool active = false;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!active || !files) return true;
        QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        // Folders stay in the list so that the user can still walk through them to a program.
        return info.isDir() || info.isExecutable();
    }
};

}  // namespace

bool QtPlatform::OpenFileDialog(std::string_view title, std::string_view folder,
                                const std::vector<FileFilter>& filters, std::string& path) {
    return OnUi([&] {
        // Qt wants spaces between the patterns and ";;" between the filters: a description "Text"
        // with patterns "*.txt;*.log" becomes "Text (*.txt *.log)".
        QStringList parts;
        for (const FileFilter& f : filters)
            parts << ToQString(f.description) + " (" + ToQString(f.patterns).replace(';', ' ') + ")";
        QFileDialog dialog(Owner(), ToQString(title), ToQString(folder), parts.join(";;"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        // A proxy model takes effect in Qt's own dialog but not in a native one.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* proxy = new ExecutableFilter;
        // The dialog becomes the proxy's parent and deletes it, so choose can use the pointer as
        // long as the dialog lives.
        dialog.setProxyModel(proxy);
        auto choose = [&](const QString& chosen) {
            // The filter is found by its text, and its place in parts is its place in filters, so
            // both lists must keep the same order. A text not found gives -1 and turns the check
            // for programs off.
            qsizetype i = parts.indexOf(chosen);
            proxy->active = i >= 0 && filters[static_cast<size_t>(i)].executables_only;
            proxy->invalidate();
        };
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, choose);
        // The signal comes only when the selection changes, so the filter selected at the start is
        // applied by hand.
        choose(dialog.selectedNameFilter());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
        // Reached only with a file chosen; on Cancel path keeps what the caller had in it.
        path = dialog.selectedFiles().first().toStdString();
        return true;
    });
}

void QtPlatform::ShowHelpTopic(const std::string& file, int topic) {
    OnUi([&] {
        // One help window serves all topics; a new one is made only if there is none or the last
        // was deleted.
        if (!help_) help_ = new HelpWindow();
        help_->ShowTopic(QString::fromStdString(file), topic);
    });
}

void QtPlatform::CloseHelp() {
    OnUi([&] {
        if (help_) help_->close();
    });
}

bool QtPlatform::ViewTextFile(const std::string& path, std::string_view title) {
    return OnUi([&] {
        QFile f(QString::fromStdString(path));
        // The only failure reported: false means that the file could not be opened and no window
        // was made.
        if (!f.open(QIODevice::ReadOnly)) return false;
        QByteArray data = f.readAll();
        // The window is named by its title, the text inside it by what it is.
        auto* window = new QWidget();
        // Nobody keeps a pointer to this window: it deletes itself on closing and takes the view
        // and the layout along.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(ToQString(title.empty() ? std::string_view(path) : title));
        auto* view = new QPlainTextEdit(window);
        view->setAccessibleName(QStringLiteral("Viewer text"));
        view->setReadOnly(true);
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
        view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        view->setPlainText(ToQString(std::string_view(data.constData(), static_cast<size_t>(data.size()))));
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        window->setFocusProxy(view);
        window->resize(640, 480);
        // The focus proxy sends the focus on to the view, so the closing action is hooked to both
        // widgets.
        CloseOnKeys(window, [window] { window->close(); });
        CloseOnKeys(view, [window] { window->close(); });
        window->show();
        return true;
    });
}

void QtPlatform::PumpEvents() {
    // A worker has no widget events to handle and returns at once, which also keeps last_pump_ to
    // the UI thread.
    if (!OnUiThread()) return;
    // Events are looked at every few milliseconds at most, so a transfer
    // loop pays a clock read per block in between.
    auto now = std::chrono::steady_clock::now();
    if (now - last_pump_ < std::chrono::milliseconds(5)) return;
    // Stamped before the events run, so a handler that pumps again within 5 ms returns instead of
    // nesting. Calls at 0, 3 and 6 ms handle events at 0 and 6.
    last_pump_ = now;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool QtPlatform::IsUiThread() const { return OnUiThread(); }

void QtPlatform::RunOnUiThread(const std::function<void()>& fn) { OnUi(fn); }

// Returns without waiting for fn. A positive delay counts from the moment the posted task runs,
// not from this call.
void QtPlatform::PostToUiThread(std::function<void()> fn, int delay_ms) {
    if (delay_ms <= 0) {
        PostToUi(std::move(fn));
        return;
    }
    // A timer runs on the thread that starts it, so it is started there.
    PostToUi([fn = std::move(fn), delay_ms] { QTimer::singleShot(delay_ms, QCoreApplication::instance(), fn); });
}

int QtPlatform::SetTimer(int interval_ms, std::function<void()> fn) {
    int id = 0;
    OnUi([&] {
        auto* timer = new QTimer(QCoreApplication::instance());
        // The handler may wait on the network and so pump events: the
        // timer must not start it again from inside itself.
        auto running = std::make_shared<bool>(false);
        // The flag is held by pointer because a lambda that is not mutable cannot change its own
        // copy. A tick that falls due while fn still runs is dropped, not made up for later.
        QObject::connect(timer, &QTimer::timeout, timer, [fn = std::move(fn), running] {
            if (*running) return;
            *running = true;
            fn();
            *running = false;
        });
        timer->start(interval_ms);
        // The count only goes up, so the first id is 1 and killing an old id again does not touch
        // a newer timer.
        id = ++last_timer_id_;
        timers_[id] = timer;
    });
    return id;
}

void QtPlatform::KillTimer(int id) {
    OnUi([&] {
        auto it = timers_.find(id);
        // An id that is unknown or already killed is ignored.
        if (it == timers_.end()) return;
        if (QTimer* timer = it->second.data()) {
            timer->stop();
            // It may be the timer whose handler runs now.
            timer->deleteLater();
        }
        timers_.erase(it);
    });
}

// Blocks until the loop is told to exit, then returns the exit code, such as the one given to
// Quit.
int QtPlatform::RunMessageLoop() { return QApplication::exec(); }

void QtPlatform::Quit(int code) {
    // This only asks the loop to end; RunMessageLoop returns once control is back in it. Without a
    // running loop it has no effect.
    OnUi([&] { QCoreApplication::exit(code); });
}

}  // namespace gui::qt
