#include "resources/builtin_pictures.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

int countColour(const QImage& img, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == colour) ++n;
    return n;
}

TEST(Pictures, SizesAndDepths) {
    EXPECT_EQ(qvkt::pictureYY().size(), QSize(200, 180));
    EXPECT_EQ(qvkt::pictureHelp().size(), QSize(30, 14));
    EXPECT_EQ(qvkt::pictureClose().size(), QSize(30, 14));
    EXPECT_EQ(qvkt::pictureIcon().size(), QSize(48, 48));
    EXPECT_EQ(qvkt::pictureHelp().depth(), 24);
    EXPECT_EQ(qvkt::pictureIcon().depth(), 24);
}

// The button painter makes a picture's top-left colour transparent; on the
// two tabs that colour must stand at the four corners and nowhere else.
TEST(Pictures, TabCornerColourOnlyAtTheCorners) {
    for (const QImage& tab : {qvkt::pictureHelp(), qvkt::pictureClose()}) {
        const QRgb corner = tab.pixel(0, 0);
        EXPECT_EQ(countColour(tab, corner), 4);
        EXPECT_EQ(tab.pixel(29, 0), corner);
        EXPECT_EQ(tab.pixel(0, 13), corner);
        EXPECT_EQ(tab.pixel(29, 13), corner);
        EXPECT_GT(countColour(tab, qRgb(255, 255, 255)), 10);  // the white glyph
    }
}

} // namespace
