#pragma once
// Byte strings shown as text: UTF-8 where it is valid, each other byte as
// its Latin-1 character.

#include <QString>
#include <string>
#include <string_view>

namespace gui::qt {

QString ToQString(std::string_view bytes);
std::string FromQString(const QString& text);

}  // namespace gui::qt
