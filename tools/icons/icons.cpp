// Writes the program's drawing as hicolor theme icons: <folder>/NxN/apps/
// <name>.png for each size given, and <folder>/scalable/apps/<name>.svg.

#include <QDir>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/gui/qt/qt_icon.h"
#include "resources/tarnwick_art.h"

// Draws one PNG per size argument, then writes the SVG once. A failure is kept in ok while the
// remaining icons are still attempted, so the exit status is 0 only if all succeeded, 1 after a
// failure and 2 for too few arguments.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: tarnwick-icons <folder> <name> <size>...\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    bool ok = true;
    for (int i = 3; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        QString dir = QString("%1/%2x%2/apps").arg(root).arg(size);
        // The && chain stops a size of 0, which atoi gives for text, before a folder is made.
        ok &=
            size > 0 && QDir().mkpath(dir) && gui::qt::ArtImage(size).save(dir + "/" + name + ".png", "PNG");
    }
    QString svg_dir = root + "/scalable/apps";
    ok &= QDir().mkpath(svg_dir);
    std::ofstream svg((svg_dir + "/" + name + ".svg").toStdString(), std::ios::binary);
    svg << TarnwickArtSvg();
    ok &= static_cast<bool>(svg.flush());
    if (!ok) std::fprintf(stderr, "tarnwick-icons: could not write the icons under %s\n", argv[1]);
    return ok ? 0 : 1;
}
