// The icon file the build draws for the desktop entry: the built-in icon,
// pixel for pixel.

#include "resources/pictures.h"

#include <gtest/gtest.h>

#include <QImage>

TEST(IconFile, HoldsTheBuiltInIcon) {
    QImage file(QStringLiteral(QVKT_ICON_FILE));
    ASSERT_FALSE(file.isNull()) << QVKT_ICON_FILE;
    const QImage icon = qvkt::pictureIcon();
    ASSERT_EQ(file.size(), QSize(48, 48));
    EXPECT_EQ(file.convertToFormat(icon.format()), icon);
}
