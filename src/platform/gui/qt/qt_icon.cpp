#include "platform/gui/qt/qt_icon.h"

#include <QPixmap>

#include "resources/tarnwick_art.h"

namespace gui::qt {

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

}  // namespace gui::qt
