// Screenshots and pixel checks for the end-to-end tests, so that they need
// no image tools beside the program's own Qt:
//   screen_probe grab OUT.png                 the whole screen of $DISPLAY
//   screen_probe pixel IN.png X Y             prints "r,g,b"
//   screen_probe count IN.png X Y W H R,G,B   prints how many pixels of the
//                                             rectangle have that colour
//   screen_probe extent IN.png X Y W H R,G,B  prints "X1 Y1 X2 Y2", the
//                                             bounding box of those pixels
//                                             (nothing when there is none)
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "grab" && argc == 3) {
        QGuiApplication app(argc, argv);
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen || !screen->grabWindow(0).save(QString::fromLocal8Bit(argv[2]), "PNG")) return 1;
        return 0;
    }
    if ((what == "pixel" && argc == 5) || ((what == "count" || what == "extent") && argc == 8)) {
        const QImage image(QString::fromLocal8Bit(argv[2]));
        if (image.isNull()) return 1;
        const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
        if (what == "pixel") {
            if (!image.valid(x, y)) return 1;
            const QRgb p = image.pixel(x, y);
            std::printf("%d,%d,%d\n", qRed(p), qGreen(p), qBlue(p));
            return 0;
        }
        int r = 0, g = 0, b = 0;
        if (std::sscanf(argv[7], "%d,%d,%d", &r, &g, &b) != 3) return 2;
        const int w = std::atoi(argv[5]), h = std::atoi(argv[6]);
        long n = 0;
        int x1 = x + w, y1 = y + h, x2 = x - 1, y2 = y - 1;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (image.valid(i, j) && (image.pixel(i, j) & 0xffffff) == (qRgb(r, g, b) & 0xffffff)) {
                    ++n;
                    x1 = std::min(x1, i);
                    y1 = std::min(y1, j);
                    x2 = std::max(x2, i);
                    y2 = std::max(y2, j);
                }
        if (what == "count") std::printf("%ld\n", n);
        else if (n > 0) std::printf("%d %d %d %d\n", x1, y1, x2, y2);
        return 0;
    }
    std::fprintf(stderr, "usage: screen_probe grab OUT.png | pixel IN.png X Y | count|extent IN.png X Y W H R,G,B\n");
    return 2;
}
