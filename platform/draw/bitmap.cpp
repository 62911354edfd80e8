/*
 * Implements Bitmap over a shared, read-only QImage, with a null pointer as the no-picture state;
 * toBitmap and toQImage convert at the Qt boundary, and the file functions go through them.
 */
#include "platform/draw/bitmap_qt.h"

#include "platform/draw/capture.h"
#include "platform/qt/qtext.h"

namespace platform {

Bitmap::Bitmap(std::shared_ptr<const Pixels> pixels) : pixels_(std::move(pixels)) {}

bool Bitmap::isNull() const { return !pixels_; }
int Bitmap::width() const { return pixels_ ? pixels_->image.width() : 0; }
int Bitmap::height() const { return pixels_ ? pixels_->image.height() : 0; }

bool operator==(const Bitmap& a, const Bitmap& b) {
    // Shared pixels compare equal at once; a picture and no picture differ.
    if (a.pixels_ == b.pixels_) return true;
    if (!a.pixels_ || !b.pixels_) return false;
    return a.pixels_->image == b.pixels_->image;
}

Bitmap toBitmap(QImage image) {
    // Keeps null images out, so Pixels never holds one.
    if (image.isNull()) return {};
    return Bitmap(std::make_shared<const Bitmap::Pixels>(Bitmap::Pixels{std::move(image)}));
}

QImage toQImage(const Bitmap& bitmap) {
    return bitmap.isNull() ? QImage() : bitmap.pixels()->image;
}

bool writeBmpFile(const Bitmap& bitmap, std::string_view path) {
    return !bitmap.isNull() && writeBmp(toQImage(bitmap), toQt(path));
}

Bitmap readBmpFile(std::string_view path) { return toBitmap(loadBmp(path)); }

} // namespace platform
