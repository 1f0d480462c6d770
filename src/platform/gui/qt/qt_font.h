#pragma once
// The program's font descriptions and colours on Qt.

#include <QColor>
#include <QFont>
#include <QPalette>

#include "platform/gui/font.h"

namespace gui::qt {

QFont ToQFont(const FontSpec& font);
FontSpec FromQFont(const QFont& font);
QColor ToQColor(Colour c, const QPalette& palette);

}  // namespace gui::qt
