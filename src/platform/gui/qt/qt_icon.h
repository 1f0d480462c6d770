#pragma once
// The program's picture as a Qt image and as the window icon.

#include <QIcon>
#include <QImage>

namespace gui::qt {

QImage ArtImage(int size);
// The picture at the sizes window managers and task bars ask for.
QIcon ArtIcon();
// Makes ArtIcon the application's window icon when the first window is
// shown on a screen. Drawing it costs about as much as the rest of a
// command-line transfer's start, and without a screen (offscreen, minimal)
// no window ever shows it.
void SetArtIconWithTheFirstWindow();

}  // namespace gui::qt
