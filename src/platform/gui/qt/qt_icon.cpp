#include "platform/gui/qt/qt_icon.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include "resources/tarnwick_art.h"

namespace gui::qt {

namespace {

// Watches the application's events until a window is about to be shown:
// a window shown before its icon is set would reach the window manager
// without one.
class FirstWindowShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && object->isWidgetType() && static_cast<QWidget*>(object)->isWindow()) {
            qApp->removeEventFilter(this);
            QApplication::setWindowIcon(ArtIcon());
            deleteLater();
        }
        return false;
    }
};

}  // namespace

QImage ArtImage(int size) {
    Pixmap art = DrawTarnwickArt(size);
    // copy(): the QImage must own its pixels once art is gone.
    return QImage(reinterpret_cast<const uchar*>(art.pixels.data()), art.width, art.height, art.width * 4,
                  QImage::Format_ARGB32)
        .copy();
}

QIcon ArtIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(QPixmap::fromImage(ArtImage(size)));
    return icon;
}

void SetArtIconWithTheFirstWindow() {
    const QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal") return;
    qApp->installEventFilter(new FirstWindowShown(qApp));
}

}  // namespace gui::qt
