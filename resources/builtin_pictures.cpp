#include "resources/builtin_pictures.h"

#include "platform/gui/gui.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstring>
#include <utility>

namespace qvkt {
namespace {

// The tabs' top-left pixel is their transparent colour: it must occur only
// at the four corner pixels, so it is a colour the tabs use nowhere else.
const QColor kTabCorner(255, 0, 255);

// A 30 x 14 tab: a 1-px darker border, the fill, and a white glyph given as
// rows of text ('#' set), centred; the corner pixels are left transparent.
QImage tab(QColor fill, QColor border, const char* const glyph[], int glyphRows) {
    QImage img(30, 14, QImage::Format_RGB888);
    img.fill(fill);
    for (int x = 0; x < 30; ++x) {
        img.setPixelColor(x, 0, border);
        img.setPixelColor(x, 13, border);
    }
    for (int y = 0; y < 14; ++y) {
        img.setPixelColor(0, y, border);
        img.setPixelColor(29, y, border);
    }
    for (auto [x, y] : {std::pair{0, 0}, {29, 0}, {0, 13}, {29, 13}}) img.setPixelColor(x, y, kTabCorner);

    const int glyphWidth = static_cast<int>(std::strlen(glyph[0]));
    const int left = (30 - glyphWidth) / 2;
    const int top = (14 - glyphRows) / 2;
    for (int r = 0; r < glyphRows; ++r)
        for (int c = 0; c < glyphWidth; ++c)
            if (glyph[r][c] == '#') img.setPixelColor(left + c, top + r, Qt::white);
    return img;
}

// Light and dark halves of a yin-yang sign of radius r centred at c.
void yinYang(QPainter& p, QPointF c, double r, QColor light, QColor dark, QColor rim) {
    const QRectF whole(c.x() - r, c.y() - r, 2 * r, 2 * r);
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawEllipse(whole);

    // The dark half: the right half of the disc, with the lower small disc
    // added and the upper one taken away; each small disc carries a dot of
    // the other colour.
    QPainterPath right;
    right.addRect(QRectF(c.x(), c.y() - r, r, 2 * r));
    QPainterPath disc;
    disc.addEllipse(whole);
    QPainterPath upper, lower;
    upper.addEllipse(QPointF(c.x(), c.y() - r / 2), r / 2, r / 2);
    lower.addEllipse(QPointF(c.x(), c.y() + r / 2), r / 2, r / 2);
    p.setBrush(dark);
    p.drawPath(disc.intersected(right).united(lower).subtracted(upper));

    const double dot = r / 7;
    p.setBrush(light);
    p.drawEllipse(QPointF(c.x(), c.y() + r / 2), dot, dot);
    p.setBrush(dark);
    p.drawEllipse(QPointF(c.x(), c.y() - r / 2), dot, dot);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rim, std::max(1.0, r / 40)));
    p.drawEllipse(whole);
}

} // namespace

QImage pictureYY() {
    QImage img(200, 180, QImage::Format_RGB888);
    img.fill(QColor(147, 147, 147));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    yinYang(p, QPointF(100, 90), 72, QColor(222, 222, 222), QColor(96, 96, 96), QColor(72, 72, 72));
    return img;
}

QImage pictureHelp() {
    static const char* const glyph[] = {
        "..###..",
        ".##.##.",
        ".....##",
        "....##.",
        "...##..",
        "...##..",
        ".......",
        "...##..",
    };
    return tab(QColor(240, 200, 40), QColor(176, 136, 0), glyph, 8);
}

QImage pictureClose() {
    static const char* const glyph[] = {
        "##....##",
        ".##..##.",
        "..####..",
        "...##...",
        "..####..",
        ".##..##.",
        "##....##",
    };
    return tab(QColor(208, 48, 40), QColor(140, 20, 16), glyph, 7);
}

namespace {

// The icon's picture on a 48 x 48 grid: the rounded panel, the yin-yang
// sign and the three cycles as a band of waves, in their dark colours.
void drawIcon(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(147, 147, 147));
    p.drawRoundedRect(QRectF(1, 1, 46, 46), 6, 6);
    yinYang(p, QPointF(24, 24), 15, QColor(230, 230, 230), QColor(80, 80, 80), QColor(60, 60, 60));
    const QColor waves[] = {QColor(0, 128, 0), QColor(0, 0, 196), QColor(128, 0, 0)};
    const double periods[] = {28.4261250, 33.1638120, 23.6884370};
    for (int k = 0; k < 3; ++k) {
        QPainterPath path;
        for (int x = 3; x <= 45; ++x) {
            const double y = 40 - 4 * std::sin(2 * M_PI * (x - 3) * 1.4 / periods[k] + k);
            if (x == 3) path.moveTo(x, y); else path.lineTo(x, y);
        }
        p.setPen(QPen(waves[k], 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
}

} // namespace

QImage pictureIcon() {
    QImage img(48, 48, QImage::Format_RGB888);
    img.fill(QColor(200, 200, 200));
    QPainter p(&img);
    drawIcon(p);
    return img;
}

QImage desktopIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.scale(size / 48.0, size / 48.0);
    drawIcon(p);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

void registerBuiltInPictures() {
    platform::registerPicture(kPictureYY, pictureYY());
    platform::registerPicture(kPictureHelp, pictureHelp());
    platform::registerPicture(kPictureClose, pictureClose());
    platform::registerPicture(kPictureIcon, pictureIcon());
}

} // namespace qvkt
