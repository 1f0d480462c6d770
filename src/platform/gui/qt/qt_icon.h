#pragma once
// The program's picture as a Qt image and as the window icon.

#include <QIcon>
#include <QImage>

namespace gui::qt {

QImage ArtImage(int size);
// The picture at the sizes window managers and task bars ask for.
QIcon ArtIcon();

}  // namespace gui::qt
