// The icon files the build draws for the desktop's icon theme: one per
// size, transparent around the rounded panel, and at 48 x 48 the window's
// own icon wherever the panel covers the pixel.

#include "resources/builtin_pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdlib>

namespace {

QImage iconFile(int size) {
    return QImage(QStringLiteral(QVKT_ICON_DIR "/hicolor/%1x%1/apps/quorvel.png").arg(size));
}

class IconFile : public testing::TestWithParam<int> {};

TEST_P(IconFile, IsSquareAndTransparentOutsideThePanel) {
    const int n = GetParam();
    const QImage file = iconFile(n);
    ASSERT_FALSE(file.isNull()) << n;
    EXPECT_EQ(file.size(), QSize(n, n));
    ASSERT_TRUE(file.hasAlphaChannel());
    for (const QPoint corner : {QPoint(0, 0), QPoint(n - 1, 0), QPoint(0, n - 1), QPoint(n - 1, n - 1)})
        EXPECT_LT(qAlpha(file.pixel(corner)), 16) << corner.x() << "," << corner.y();  // at most a trace of the rounded edge
    EXPECT_EQ(qAlpha(file.pixel(n / 2, n / 2)), 255);
    EXPECT_EQ(qAlpha(file.pixel(n / 2, n / 10 + 1)), 255);  // the panel's top, not only the sign
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, IconFile, testing::Values(16, 22, 24, 32, 48, 64, 128, 256));

TEST(IconFile48, IsTheWindowIconWhereOpaque) {
    const QImage file = iconFile(48).convertToFormat(QImage::Format_ARGB32);
    const QImage icon = qvkt::pictureIcon().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(file.size(), icon.size());
    int opaque = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const QRgb f = file.pixel(x, y);
            if (qAlpha(f) != 255) continue;
            ++opaque;
            const QRgb i = icon.pixel(x, y);
            EXPECT_LE(std::abs(qRed(f) - qRed(i)) + std::abs(qGreen(f) - qGreen(i)) +
                          std::abs(qBlue(f) - qBlue(i)), 6)
                << "pixel " << x << "," << y;
        }
    EXPECT_GT(opaque, 46 * 46 - 60);  // all of the panel but its rounded edge
}

} // namespace
