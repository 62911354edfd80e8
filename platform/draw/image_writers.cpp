/*
 * Bridges Bitmap and Qt's image plugins: the writable MIME types, a bitmap encoded into memory, an
 * exact-size smooth copy, and a file read by its content. Each converts through QImage and answers
 * failure with an empty string or a null Bitmap.
 */
#include "platform/draw/image_writers.h"

#include "platform/draw/bitmap_qt.h"
#include "platform/qt/qtext.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace platform {

std::vector<std::string> imageWriterMimeTypes() {
    std::vector<std::string> types;
    for (const QByteArray& type : QImageWriter::supportedMimeTypes())
        types.push_back(type.toStdString());
    return types;
}

std::string encodeBitmap(const Bitmap& bitmap, std::string_view format, int quality) {
    if (bitmap.isNull()) return {};
    QByteArray encoded;
    QBuffer buffer(&encoded);
    // The writer fills `encoded` through this buffer; nothing touches disk.
    buffer.open(QIODevice::WriteOnly);
    // Built from data and size, since a string_view need not end in a terminator.
    QImageWriter writer(&buffer, QByteArray(format.data(), static_cast<qsizetype>(format.size())));
    writer.setQuality(quality);
    // Only the writer's own verdict counts: a writer may fail after it has
    // written a part.
    if (!writer.write(toQImage(bitmap))) return {};
    return encoded.toStdString();
}

Bitmap scaledBitmap(const Bitmap& bitmap, int width, int height) {
    if (bitmap.isNull() || width <= 0 || height <= 0) return {};
    if (bitmap.width() == width && bitmap.height() == height) return bitmap;
    const QSize size(width, height);
    const QImage scaled =
        toQImage(bitmap).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A failed scale yields a null image of another size, so anything but exactly width x height
    // gives no picture.
    if (scaled.size() != size) return {};
    return toBitmap(scaled);
}

Bitmap readImageFile(std::string_view path) {
    QImageReader reader(toQt(path));
    // read() gives a null image when no reader knows the file, passed on as no picture.
    return toBitmap(reader.read());
}

} // namespace platform
