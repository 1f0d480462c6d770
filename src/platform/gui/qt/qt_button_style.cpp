/*
 * Draws push-button labels that are too wide for their button in a smaller font. Other elements,
 * and labels that fit, go to the base style unchanged.
 */
#include "platform/gui/qt/qt_button_style.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionButton>

namespace gui::qt {

namespace {

class NarrowButtons : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButtonLabel || !button || button->text.isEmpty())
            return QProxyStyle::drawControl(element, option, painter, widget);
        QFont font = painter->font();
        const int room = option->rect.width();
        // Reads font afresh at each call, so the loop below sees each smaller size; the "&" of a
        // mnemonic is not counted.
        auto width = [&] {
            return QFontMetrics(font).boundingRect(QRect(), Qt::TextShowMnemonic, button->text).width();
        };
        if (width() <= room) return QProxyStyle::drawControl(element, option, painter, widget);
        // Half a point at a time, so the label stays as large as fits.
        qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
        // From 9 points it tries 8.5, 8 and so on down to 4, and stops there even if the label is
        // still too wide.
        while (width() > room && size > 4) {
            size -= 0.5;
            font.setPointSizeF(size);
        }
        painter->save();
        painter->setFont(font);
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->restore();
    }
};

}  // namespace

QStyle* NarrowButtonStyle() {
    static QPointer<QStyle> style;
    // The QPointer turns null when the application deletes the style, so a later call makes a new
    // one.
    if (!style) {
        style = new NarrowButtons;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

}  // namespace gui::qt
