// Build-time tool: writes the program's icon, the same picture the main
// window gets, as the PNG file the desktop entry names.
//
//   make_icon OUTPUT.png

#include "resources/pictures.h"

#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon OUTPUT.png\n");
        return 2;
    }
    if (!qvkt::pictureIcon().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
