/*
 * Passes the common drawing calls on to a QPainter, looking up named colours in the palette at the
 * moment of drawing.
 */
#include "platform/gui/qt/qt_painter.h"

#include <QImage>

#include "platform/gui/qt/qt_font.h"
#include "platform/gui/qt/text_codec.h"

namespace gui::qt {

void QtPainter::Line(int x1, int y1, int x2, int y2, Colour colour) {
    // A pen of width 0 is cosmetic: one pixel wide under any transform.
    p_.setPen(QPen(ToQColor(colour, pal_), 0));
    p_.drawLine(x1, y1, x2, y2);
}

void QtPainter::FillRect(Rect r, Colour colour) {
    p_.fillRect(QRect(r.x, r.y, r.width, r.height), ToQColor(colour, pal_));
}

void QtPainter::Image(int x, int y, const Pixmap& pixmap, Rect source) {
    // The image borrows the pixmap's memory, rows without padding, so the pixels must stay alive
    // until drawImage returns.
    QImage image(reinterpret_cast<const uchar*>(pixmap.pixels.data()), pixmap.width, pixmap.height,
                 pixmap.width * 4, QImage::Format_ARGB32);
    p_.drawImage(QPoint(x, y), image, QRect(source.x, source.y, source.width, source.height));
}

void QtPainter::Text(int x, int y, std::string_view text, const FontSpec& font) {
    p_.setFont(ToQFont(font));
    QString t = ToQString(text);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    // The large rectangle only gives room for measuring; background and letters both use the
    // fitted box.
    QRect box = p_.boundingRect(QRect(x, y, 10000, 1000), flags, t);
    if (background_ == TextBackground::ButtonFace) p_.fillRect(box, ToQColor(Colour::ButtonFace, pal_));
    p_.setPen(ToQColor(Colour::ButtonText, pal_));
    p_.drawText(box, flags, t);
}

}  // namespace gui::qt
