#pragma once
// The Qt image behind a platform::Bitmap, for the platform's own code.

#include "platform/draw/bitmap.h"

#include <QImage>

namespace platform {

struct Bitmap::Pixels {
    QImage image;  // never null
};

// A null image gives a bitmap without a picture.
Bitmap toBitmap(QImage image);
// A null image for a bitmap without a picture.
QImage toQImage(const Bitmap& bitmap);

} // namespace platform
