#include "platform/gui/qt/qt_help_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/gui/place_beside.h"
#include "platform/gui/qt/qt_close_keys.h"

namespace gui::qt {

namespace {

Rect ToRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

HelpWindow::HelpWindow() : text_(new QTextBrowser(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tarnwick Help"));
    text_->setOpenExternalLinks(false);
    // Without a window manager there is no frame to close it by.
    auto* close_button = new QPushButton(QStringLiteral("&Close"), this);
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    setFocusProxy(text_);
    resize(560, 480);
    CloseOnKeys(this, [this] { close(); });
    // Its native window exists from the start, so that it can be made to
    // belong to a dialog before it is first shown.
    winId();
}

void HelpWindow::BelongTo(QWidget* dialog) {
    QWindow* own = windowHandle();
    QWindow* owner = dialog ? dialog->windowHandle() : nullptr;
    if (own && own->transientParent() != owner) own->setTransientParent(owner);
}

void HelpWindow::StandBeside(QWidget* dialog) {
    // Before the window is first shown its frame is unknown; the dialog's,
    // drawn by the same window manager (or by none), is the best guess.
    const QWidget* framed = isVisible() ? static_cast<QWidget*>(this) : dialog;
    const QRect frame = framed->frameGeometry();
    const QRect inner = framed->geometry();
    const int left = inner.left() - frame.left(), top = inner.top() - frame.top();
    const int extra_w = frame.width() - inner.width(), extra_h = frame.height() - inner.height();
    QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    const Rect placed = PlaceBeside(ToRect(dialog->frameGeometry()), {width() + extra_w, height() + extra_h},
                                    ToRect(screen->availableGeometry()));
    setGeometry(placed.x + left, placed.y + top, placed.width - extra_w, placed.height - extra_h);
}

void HelpWindow::ShowTopic(const QString& file, int topic) {
    if (QFileInfo::exists(file)) {
        QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
        if (topic > 0) url.setFragment(QString::number(topic));
        text_->setSource(url);
        if (topic > 0) text_->scrollToAnchor(QString::number(topic));
    } else {
        text_->setPlainText(QStringLiteral("The help file %1 cannot be found.").arg(file));
    }
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        BelongTo(dialog);
        if (!isVisible() || frameGeometry().intersects(dialog->frameGeometry())) StandBeside(dialog);
    }
    show();
    raise();
    activateWindow();
}

void HelpWindow::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // Without a window manager nobody else hands the keyboard back to the
    // dialog the help was read beside.
    if (QWidget* dialog = QApplication::activeModalWidget()) dialog->activateWindow();
}

}  // namespace gui::qt
