/*
 * The program's FontSpec and Colour values are translated to Qt fonts and palette colours, and Qt
 * fonts back to FontSpec. Stock fonts map to the application or system fixed font; custom ones
 * start from the application font and override only what the description sets.
 */
#include "platform/gui/qt/qt_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

namespace gui::qt {

QFont ToQFont(const FontSpec& font) {
    switch (font.stock) {
    case StockFont::SystemVariable:
    case StockFont::AnsiVariable: return QApplication::font();
    case StockFont::SystemFixed:
    case StockFont::AnsiFixed: return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    case StockFont::Custom: break;
    }
    QFont f = QApplication::font();
    if (!font.face.empty()) f.setFamily(QString::fromStdString(font.face));
    // Either sign gives a pixel size, so -13 and 13 both become 13; zero keeps the application
    // font's size.
    if (font.height < 0)
        f.setPixelSize(-font.height);
    else if (font.height > 0)
        f.setPixelSize(font.height);
    if (font.weight > 0) f.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 100, 900)));
    // The low two bits hold the pitch, and 1 means fixed.
    if ((font.pitch_and_family & 3) == 1) {
        f.setFixedPitch(true);
        f.setStyleHint(QFont::TypeWriter);
    }
    return f;
}

FontSpec FromQFont(const QFont& font) {
    FontSpec s;
    s.stock = StockFont::Custom;
    // The negative height survives a round trip: 13 pixels become -13, which ToQFont turns into 13
    // again.
    s.height = -QFontInfo(font).pixelSize();
    s.width = 0;
    s.weight = font.weight();
    // Fixed pitch with the modern family, else variable pitch, Swiss.
    s.pitch_and_family = QFontInfo(font).fixedPitch() ? 49 : 34;
    s.face = font.family().toStdString();
    return s;
}

QColor ToQColor(Colour c, const QPalette& p) {
    switch (c) {
    case Colour::ButtonFace: return p.color(QPalette::Button);
    case Colour::ButtonShadow: return p.color(QPalette::Dark);
    case Colour::ButtonHighlight: return p.color(QPalette::Light);
    case Colour::ButtonText: return p.color(QPalette::ButtonText);
    case Colour::Window: return p.color(QPalette::Base);
    case Colour::WindowText: return p.color(QPalette::Text);
    case Colour::LightGrey: return QColor(192, 192, 192);
    }
    return p.color(QPalette::Button);
}

}  // namespace gui::qt
