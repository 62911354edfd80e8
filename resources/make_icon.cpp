// Build-time tool: writes the program's icon, the picture the main window
// gets, into an icon-theme tree at each size given:
// DIR/hicolor/NxN/apps/quorvel.png.
//
//   make_icon DIR SIZE...

#include "resources/builtin_pictures.h"

#include <QDir>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icon DIR SIZE...\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int k = 2; k < argc; ++k) {
        const int size = std::atoi(argv[k]);
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "make_icon: bad size %s\n", argv[k]);
            return 2;
        }
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
        const QString file = folder + QStringLiteral("/quorvel.png");
        if (!QDir().mkpath(folder) || !qvkt::desktopIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
